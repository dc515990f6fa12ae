#pragma once

#include <string>
#include <vector>

// A glOp stream decoded into what it draws, for checking recorded data.
struct DecodedStrip {
    int mode = 0;
    bool coloured = false;  // a colour command came before its first vertex
    std::vector<std::pair<double, double>> vertices;
    double length() const;
};

struct DecodedStream {
    std::vector<DecodedStrip> strips;
    std::string opcodes;  // every opcode in order
    double lineLength() const;
};

DecodedStream decodeGlOps(std::string const& data);
std::string readFile(std::string const& path);

/*
 * Decodes a binary glOp stream into strips of vertices, one strip per begin command, and keeps
 * every opcode in order so tests can check recorded data. Decoding stops at the first unknown or
 * truncated command, which is marked with '?'.
 */
#include "tests/render/GlOpDecoder.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "render/GlOpCodec.h"

// Sum of the straight distances between consecutive vertices; a strip with fewer than two vertices
// has length 0.
double DecodedStrip::length() const {
    double total = 0.0;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        total += std::hypot(vertices[i].first - vertices[i - 1].first, vertices[i].second - vertices[i - 1].second);
    }
    return total;
}

// Only strips with mode 3 count toward the line length.
double DecodedStream::lineLength() const {
    double total = 0.0;
    for (DecodedStrip const& strip : strips) {
        if (strip.mode == 3) {
            total += strip.length();
        }
    }
    return total;
}

DecodedStream decodeGlOps(std::string const& data) {
    DecodedStream decoded;
    // Once any colour command has been seen, it stays seen, so every strip started after it is
    // marked coloured.
    bool colourSeen = false;
    std::size_t at = 0;
    while (at < data.size()) {
        char op = data[at];
        int size = glop::commandSize(op);
        // commandSize gives 0 for an unknown opcode. The bounds check stops a command whose
        // operands would run past the data.
        if (size == 0 || at + size > data.size()) {
            decoded.opcodes += '?';
            break;
        }
        decoded.opcodes += op;
        // Operands start right after the one-byte opcode.
        char const* operands = data.data() + at + 1;
        if (op == 'a' || op == 'c') {
            colourSeen = true;
        } else if (op == 'b') {
            DecodedStrip strip;
            strip.mode = glop::readInt16(operands);
            decoded.strips.push_back(strip);
        } else if (op == 'v' && !decoded.strips.empty()) {
            if (decoded.strips.back().vertices.empty()) {
                decoded.strips.back().coloured = colourSeen;
            }
            // A vertex operand is two 4-byte floats, x then y.
            decoded.strips.back().vertices.emplace_back(glop::readFloat32(operands), glop::readFloat32(operands + 4));
        }
        at += std::size_t(size);
    }
    return decoded;
}

std::string readFile(std::string const& path) {
    // Read in binary mode so the bytes come back unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

#pragma once

#include <iosfwd>

#include "views/DefaultOrvantisReader.h"
#include "views/StreamOrvantisReader.h"

// Skip limit when the rest of a line is discarded.
const std::streamsize MAX_STREAM_SIZE = 2147483647;

// Reads the text encoding that TextOrvantisWriter writes. Tags are read and
// not checked. A scalar read skips white space, the tag and white space, takes
// the value and discards the rest of its line, which must end with a newline
// (a line cut short is a structural fault). Numbers are read in the classic
// form whatever the process's locale; the value must fill its token. A
// boolean is 1 or 0; an optional is present exactly when its number is 1. A
// string takes exactly its announced bytes (newlines included), then the rest
// of that line, and ends at its first zero byte if it has one. The count
// written before array elements is read and not used. White space between
// values carries nothing, so canRead() passes over it: white space after the
// last record ends the input as its end does (a hand-edited file often has a
// blank line there). Failure policy: see BasicReader. The stream is borrowed
// and must outlive the reader.
class TextOrvantisReader : public StreamOrvantisReader<DefaultOrvantisReader> {
public:
    explicit TextOrvantisReader(std::istream& stream) : StreamOrvantisReader(stream) {}

    bool canRead() const override;

    void readString(std::string& value) override;
    void readInt(int& value) override;
    void readDouble(double& value) override;
    void readFloat(float& value) override;
    void readBoolean(bool& value) override;
    void readChar(char& value) override;
    void readIntArray(int* values, int count) override;
    void readDoubleArray(double* values, int count) override;
    void readFloatArray(float* values, int count) override;
    void readBooleanArray(bool* values, int count) override;
    int beginReadList() override;
    bool beginReadOptional() override;

private:
    // Passes over white space; stops at anything else, the end or a failure.
    void skipSpace() const;
    // One line's value: after the tag when tagged, up to white space, at
    // most a number's length. False (stream failed) when there is none.
    bool readToken(bool tagged, std::string& token);
    // Discards the rest of the line and its newline; fails without one.
    void endLine();
    template <typename T>
    T readNumber(bool tagged);
    template <typename T>
    void readArray(T* values, int count);
};

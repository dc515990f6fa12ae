#pragma once

#include <cstdint>
#include <iosfwd>

#include "views/OrvantisReader.h"
#include "views/StreamOrvantisReader.h"

// Reads the binary encoding that BinaryOrvantisWriter writes. A string takes
// its announced n bytes and then its terminating zero byte, so a zero byte
// inside it costs no place; its value ends at its first zero byte. A list
// count is a 32-bit number; an optional is present exactly when its 32-bit
// value is 1; a colour skips its leading word and keeps the destination's own
// type and alpha. Failure policy: see BasicReader. The stream is borrowed and
// must outlive the reader.
class BinaryOrvantisReader : public StreamOrvantisReader<OrvantisReader> {
public:
    explicit BinaryOrvantisReader(std::istream& stream) : StreamOrvantisReader(stream) {}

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

    void readOrvantisColor(OrvantisRGBColor& value) override;
    void readFontSizeMode(FontSizeMode& value) override;
    void readUnitRectangle(UnitRectangle& value) override;
    void readUnitVector(UnitVector& value) override;
    void readFtFontType(FtFontType& value) override;
    void readLabelsLayer(LabelsLayer& value) override;
    void readSymbolType(SymbolType& value) override;

private:
    // 0 (stream failed) when fewer bytes than asked remain.
    std::uint32_t get32();
    std::uint64_t get64();
};

#pragma once

#include <cstdint>
#include <iosfwd>

#include "views/OrvantisWriter.h"
#include "views/StreamOrvantisWriter.h"

// The binary encoding of view files (format versions below 2): raw
// little-endian values, no tags, no padding.
//
//   string       32-bit length n, the n bytes, one zero byte
//   int, enum    4 bytes two's complement;  double 8 bytes;  float 4 bytes
//   bool, char   1 byte
//   arrays       the elements only, no count
//   list         32-bit count;  optional 32-bit 1 or 0
//   vector       x, y as doubles;  rectangle x, y, width, height as doubles
//   colour       a 4-byte word without meaning (written as 0), r, g, b as
//                floats; no alpha
//
// The stream is borrowed and must outlive the writer; the caller flushes,
// closes and checks it.
class BinaryOrvantisWriter : public StreamOrvantisWriter<OrvantisWriter> {
public:
    explicit BinaryOrvantisWriter(std::ostream& stream) : StreamOrvantisWriter(stream) {}

    void writeString(std::string const& key, std::string const& value) override;
    void writeInt(std::string const& key, int value) override;
    void writeDouble(std::string const& key, double value) override;
    void writeFloat(std::string const& key, float value) override;
    void writeBoolean(std::string const& key, bool value) override;
    void writeChar(std::string const& key, char value) override;
    void writeIntArray(std::string const& key, int const* values, int count) override;
    void writeDoubleArray(std::string const& key, double const* values, int count) override;
    void writeFloatArray(std::string const& key, float const* values, int count) override;
    void writeBooleanArray(std::string const& key, bool const* values, int count) override;
    void beginWriteList(std::string const& key, int count) override;
    void beginWriteOptional(std::string const& key, bool present) override;

    void writeOrvantisColor(std::string const& key, OrvantisRGBColor const& value) override;
    void writeFontSizeMode(std::string const& key, FontSizeMode const& value) override;
    void writeUnitRectangle(std::string const& key, UnitRectangle const& value) override;
    void writeUnitVector(std::string const& key, UnitVector const& value) override;
    void writeFtFontType(std::string const& key, FtFontType const& value) override;
    void writeLabelsLayer(std::string const& key, LabelsLayer const& value) override;
    void writeSymbolType(std::string const& key, SymbolType const& value) override;

private:
    void put32(std::uint32_t value);
    void put64(std::uint64_t value);
};

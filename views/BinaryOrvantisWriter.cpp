/*
 * Encodes every value as raw little-endian bytes without keys, tags or array counts. Each key
 * parameter is ignored, so the reader must ask for the values in the order they were written.
 * Floats and doubles are copied bit for bit into unsigned words and written with put32 and put64,
 * while ints and enumerations go out through a two's complement cast. Stream errors are not
 * checked here; they stay in the stream's state for the caller.
 */
#include "views/BinaryOrvantisWriter.h"

#include <cstring>
#include <ostream>

#include "core/OrvantisRGBColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"

namespace {

// memcpy keeps the exact bits, negative zero and NaN included, where a value conversion would
// round the number.
std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint64_t doubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// Least significant byte first, so 513 goes out as 01 02 00 00, the order get32 reassembles.
void BinaryOrvantisWriter::put32(std::uint32_t value) {
    char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    stream.write(bytes, 4);
}

void BinaryOrvantisWriter::put64(std::uint64_t value) {
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    stream.write(bytes, 8);
}

// The trailing zero byte is what readString demands after the n bytes. A string holding a zero
// byte is written whole but reads back only up to that byte.
void BinaryOrvantisWriter::writeString(std::string const& key, std::string const& value) {
    put32(static_cast<std::uint32_t>(value.size()));
    stream.write(value.data(), static_cast<std::streamsize>(value.size()));
    stream.put('\0');
}

// The unsigned cast keeps the bits, so -1 goes out as FF FF FF FF and reads back as -1.
void BinaryOrvantisWriter::writeInt(std::string const& key, int value) { put32(static_cast<std::uint32_t>(value)); }

void BinaryOrvantisWriter::writeDouble(std::string const& key, double value) { put64(doubleBits(value)); }

void BinaryOrvantisWriter::writeFloat(std::string const& key, float value) { put32(floatBits(value)); }

// Only 0 and 1 are written, the two values readBoolean accepts.
void BinaryOrvantisWriter::writeBoolean(std::string const& key, bool value) { stream.put(value ? 1 : 0); }

void BinaryOrvantisWriter::writeChar(std::string const& key, char value) { stream.put(value); }

void BinaryOrvantisWriter::writeIntArray(std::string const& key, int const* values, int count) {
    for (int i = 0; i < count; ++i) put32(static_cast<std::uint32_t>(values[i]));
}

void BinaryOrvantisWriter::writeDoubleArray(std::string const& key, double const* values, int count) {
    for (int i = 0; i < count; ++i) put64(doubleBits(values[i]));
}

void BinaryOrvantisWriter::writeFloatArray(std::string const& key, float const* values, int count) {
    for (int i = 0; i < count; ++i) put32(floatBits(values[i]));
}

void BinaryOrvantisWriter::writeBooleanArray(std::string const& key, bool const* values, int count) {
    for (int i = 0; i < count; ++i) stream.put(values[i] ? 1 : 0);
}

// A negative count becomes a word above 0x7FFFFFFF, which beginReadList fails as negative.
void BinaryOrvantisWriter::beginWriteList(std::string const& key, int count) {
    put32(static_cast<std::uint32_t>(count));
}

// 1 and 0 match the reader's test for exactly 1.
void BinaryOrvantisWriter::beginWriteOptional(std::string const& key, bool present) { put32(present ? 1u : 0u); }

// The leading word is always 0 and no alpha is written, so the reader keeps the destination's own
// alpha.
void BinaryOrvantisWriter::writeOrvantisColor(std::string const& key, OrvantisRGBColor const& value) {
    put32(0);
    put32(floatBits(value.red));
    put32(floatBits(value.green));
    put32(floatBits(value.blue));
}

// Written as its plain int; range checking happens only when it is read.
void BinaryOrvantisWriter::writeFontSizeMode(std::string const& key, FontSizeMode const& value) {
    writeInt(key, static_cast<int>(value));
}

// Four doubles in the order readUnitRectangle passes to the UnitRectangle constructor.
void BinaryOrvantisWriter::writeUnitRectangle(std::string const& key, UnitRectangle const& value) {
    put64(doubleBits(value.x));
    put64(doubleBits(value.y));
    put64(doubleBits(value.width));
    put64(doubleBits(value.height));
}

void BinaryOrvantisWriter::writeUnitVector(std::string const& key, UnitVector const& value) {
    put64(doubleBits(value.x));
    put64(doubleBits(value.y));
}

void BinaryOrvantisWriter::writeFtFontType(std::string const& key, FtFontType const& value) {
    writeInt(key, static_cast<int>(value));
}

void BinaryOrvantisWriter::writeLabelsLayer(std::string const& key, LabelsLayer const& value) {
    writeInt(key, static_cast<int>(value));
}

void BinaryOrvantisWriter::writeSymbolType(std::string const& key, SymbolType const& value) {
    writeInt(key, static_cast<int>(value));
}

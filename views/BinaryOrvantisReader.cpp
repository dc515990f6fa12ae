/*
 * Decodes the little-endian binary view encoding by building 32- and 64-bit words from bytes
 * pulled through take(), and builds every typed reader on get32, get64 and per-value checks. A
 * short input fails the stream once, and from then on every word reads as 0, so later list counts
 * are 0 and optionals are absent. Non-finite numbers and booleans other than 0 or 1 are refused
 * rather than failed, so the position stays on the next value. Colours, rectangles and vectors are
 * read as component arrays, and enumerations go through readEnumeration with their type's count.
 */
#include "views/BinaryOrvantisReader.h"

#include <cmath>
#include <cstring>
#include <istream>

#include "core/OrvantisRGBColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"

// The highest byte comes first in the loop and is shifted up, so the bytes 01 02 00 00 give 0x0201
// = 513.
std::uint32_t BinaryOrvantisReader::get32() {
    unsigned char bytes[4];
    if (!take(reinterpret_cast<char*>(bytes), 4)) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

std::uint64_t BinaryOrvantisReader::get64() {
    unsigned char bytes[8];
    if (!take(reinterpret_cast<char*>(bytes), 8)) return 0;
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// The length is checked before any byte is taken, so a word above 0x7FFFFFFF (negative as int32)
// or one over MAX_STRING_LENGTH fails the stream instead of asking for that many bytes.
void BinaryOrvantisReader::readString(std::string& value) {
    value.clear();
    auto length = static_cast<std::int32_t>(get32());
    if (stream.fail()) return;
    if (length < 0 || length > MAX_STRING_LENGTH) {
        fail();
        return;
    }
    takeString(static_cast<std::size_t>(length), value);
    if (stream.fail()) return;
    // Starts non-zero so that only a byte actually read as zero passes the terminator check.
    char terminator = 1;
    if (!take(&terminator, 1) || terminator != '\0') {
        fail();
        value.clear();
        return;
    }
    // The value ends at its first zero byte: "ab\0c" with length 4 gives "ab".
    cutAtZero(value);
}

// The int32 cast reads two's complement, so 0xFFFFFFFF gives -1.
void BinaryOrvantisReader::readInt(int& value) { value = static_cast<std::int32_t>(get32()); }

// The 64 bits are copied into the double unchanged. On a short input get64 gives 0, whose bits are
// 0.0, so a failed stream adds no refusal.
void BinaryOrvantisReader::readDouble(double& value) {
    std::uint64_t bits = get64();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) {
        refuse();
        value = 0.0;
    }
}

void BinaryOrvantisReader::readFloat(float& value) {
    std::uint32_t bits = get32();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) {
        refuse();
        value = 0.0f;
    }
}

// Only 1 is true. A byte of 2 is refused and gives false, and a failed take leaves 0, giving false
// with no refusal.
void BinaryOrvantisReader::readBoolean(bool& value) {
    char byte = 0;
    take(&byte, 1);
    if (byte != 0 && byte != 1) refuse();
    value = byte == 1;
}

void BinaryOrvantisReader::readChar(char& value) {
    value = 0;
    take(&value, 1);
}

// The count comes from the caller because none is stored. After a failure, every remaining element
// reads as 0.
void BinaryOrvantisReader::readIntArray(int* values, int count) {
    for (int i = 0; i < count; ++i) readInt(values[i]);
}

void BinaryOrvantisReader::readDoubleArray(double* values, int count) {
    for (int i = 0; i < count; ++i) readDouble(values[i]);
}

void BinaryOrvantisReader::readFloatArray(float* values, int count) {
    for (int i = 0; i < count; ++i) readFloat(values[i]);
}

void BinaryOrvantisReader::readBooleanArray(bool* values, int count) {
    for (int i = 0; i < count; ++i) readBoolean(values[i]);
}

// No memory is reserved from the count. On an already failed stream get32 gives 0, which returns 0
// without failing again.
int BinaryOrvantisReader::beginReadList() {
    auto count = static_cast<std::int32_t>(get32());
    if (count < 0 || count > MAX_LIST_COUNT) {
        fail();
        return 0;
    }
    return count;
}

// Any word other than exactly 1, including 0 after a failure, means absent; a 2 is not refused.
bool BinaryOrvantisReader::beginReadOptional() { return get32() == 1; }

// The alpha and type of value are left untouched. A non-finite component is refused and stored as
// 0.
void BinaryOrvantisReader::readOrvantisColor(OrvantisRGBColor& value) {
    get32();  // the leading word carries no colour
    float components[3] = {0.0f, 0.0f, 0.0f};
    readFloatArray(components, 3);
    value.red = components[0];
    value.green = components[1];
    value.blue = components[2];
}

// An out-of-range value is refused inside readEnumeration, which is given the enumeration's count.
void BinaryOrvantisReader::readFontSizeMode(FontSizeMode& value) {
    value = static_cast<FontSizeMode>(readEnumeration(FONT_SIZE_MODE_COUNT));
}

// Order x, y, width, height, as writeUnitRectangle puts them.
void BinaryOrvantisReader::readUnitRectangle(UnitRectangle& value) {
    double fields[4] = {0.0, 0.0, 0.0, 0.0};
    readDoubleArray(fields, 4);
    value = UnitRectangle(fields[0], fields[1], fields[2], fields[3]);
}

void BinaryOrvantisReader::readUnitVector(UnitVector& value) {
    double fields[2] = {0.0, 0.0};
    readDoubleArray(fields, 2);
    value = UnitVector(fields[0], fields[1]);
}

void BinaryOrvantisReader::readFtFontType(FtFontType& value) {
    value = static_cast<FtFontType>(readEnumeration(FT_FONT_TYPE_COUNT));
}

void BinaryOrvantisReader::readLabelsLayer(LabelsLayer& value) {
    value = static_cast<LabelsLayer>(readEnumeration(LABELS_LAYER_COUNT));
}

void BinaryOrvantisReader::readSymbolType(SymbolType& value) {
    value = static_cast<SymbolType>(readEnumeration(SYMBOL_TYPE_COUNT));
}

/*
 * Writes each value as one text line: its tag letter, the number formatted by to_chars without the
 * locale, and a newline. Strings and arrays first write a count line, then their bytes or one
 * untagged line per element. Keys are accepted but not written, so the order of calls alone gives
 * a record its layout.
 */
#include "views/TextOrvantisWriter.h"

#include <charconv>
#include <ostream>

namespace {

// Buffer of one number in its longest form ("-1.23457e-308", "-2147483648").
const int NUMBER_CHARS = 32;

// The notation of a newly opened stream: %g with 6 significant digits, made
// without the locale so that a German interface still writes "0.5".
void putDouble(std::ostream& stream, double value) {
    // Holds any long long (at most 20 characters) and any double at 6 significant digits, such as
    // "-1.23457e-308" (13 characters).
    char buffer[NUMBER_CHARS];
    auto result = std::to_chars(buffer, buffer + NUMBER_CHARS, value, std::chars_format::general, 6);
    stream.write(buffer, result.ptr - buffer);
}

void putInteger(std::ostream& stream, long long value) {
    char buffer[NUMBER_CHARS];
    auto result = std::to_chars(buffer, buffer + NUMBER_CHARS, value);
    stream.write(buffer, result.ptr - buffer);
}

}  // namespace

void TextOrvantisWriter::line(char tag, long long value) {
    // Tag 0 writes no tag; the array elements use it.
    if (tag != 0) stream.put(tag);
    putInteger(stream, value);
    stream.put('\n');
}

void TextOrvantisWriter::line(char tag, double value) {
    if (tag != 0) stream.put(tag);
    putDouble(stream, value);
    stream.put('\n');
}

void TextOrvantisWriter::writeString(std::string const& key, std::string const& value) {
    // The length counts bytes, not characters. Newlines and zero bytes inside the string are
    // written as they are, because the reader takes exactly that many bytes.
    line('s', static_cast<long long>(value.size()));
    stream.write(value.data(), static_cast<std::streamsize>(value.size()));
    stream.put('\n');
}

void TextOrvantisWriter::writeInt(std::string const& key, int value) { line('i', static_cast<long long>(value)); }

void TextOrvantisWriter::writeDouble(std::string const& key, double value) { line('d', value); }

// The float is widened to a double first. Six digits round away the widening, so 0.1f writes
// "0.1".
void TextOrvantisWriter::writeFloat(std::string const& key, float value) { line('f', static_cast<double>(value)); }

void TextOrvantisWriter::writeBoolean(std::string const& key, bool value) { line('b', value ? 1LL : 0LL); }

void TextOrvantisWriter::writeChar(std::string const& key, char value) {
    // The char follows its tag raw, with no count or number formatting.
    stream.put('c');
    stream.put(value);
    stream.put('\n');
}

void TextOrvantisWriter::writeIntArray(std::string const& key, int const* values, int count) {
    line('z', static_cast<long long>(count));
    for (int i = 0; i < count; ++i) line(0, static_cast<long long>(values[i]));
}

void TextOrvantisWriter::writeDoubleArray(std::string const& key, double const* values, int count) {
    line('y', static_cast<long long>(count));
    for (int i = 0; i < count; ++i) line(0, values[i]);
}

void TextOrvantisWriter::writeFloatArray(std::string const& key, float const* values, int count) {
    line('w', static_cast<long long>(count));
    for (int i = 0; i < count; ++i) line(0, static_cast<double>(values[i]));
}

void TextOrvantisWriter::writeBooleanArray(std::string const& key, bool const* values, int count) {
    line('u', static_cast<long long>(count));
    // Booleans become 1 and 0, the only values the reader accepts.
    for (int i = 0; i < count; ++i) line(0, values[i] ? 1LL : 0LL);
}

void TextOrvantisWriter::beginWriteList(std::string const& key, int count) { line('l', static_cast<long long>(count)); }

void TextOrvantisWriter::beginWriteOptional(std::string const& key, bool present) {
    // Writes "o1" or "o0"; the reader treats only 1 as present.
    line('o', present ? 1LL : 0LL);
}

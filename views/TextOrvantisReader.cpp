/*
 * Parses the line-based text records. Each scalar is a token after a one-letter tag, checked to
 * fill a whole number in the classic form, and then the rest of its line is dropped. Structural
 * faults set the stream's failbit, after which every read returns a default value. Values that are
 * well formed but out of range are refused instead.
 */
#include "views/TextOrvantisReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <type_traits>

namespace {

// Longer than any number the writer makes ("-1.23457e-308", "-2147483648").
const std::size_t MAX_TOKEN_LENGTH = 40;

// Only the six ASCII white-space characters count, whatever the locale. The end-of-input value is
// none of them, so skipSpace stops at the end.
bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// from_chars ignores the locale and takes no leading '+'. The value must fill the whole token, so
// "12x", or "1.5" read as an int, fails. A value out of the type's range also fails.
template <typename T>
bool parse(std::string const& token, T& value) {
    char const* first = token.data();
    char const* last = first + token.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(first, last, value, std::chars_format::general);
    } else {
        result = std::from_chars(first, last, value);
    }
    return result.ec == std::errc() && result.ptr == last;
}

}  // namespace

void TextOrvantisReader::skipSpace() const {
    while (isSpace(stream.peek())) stream.get();
}

bool TextOrvantisReader::canRead() const {
    // Every value skips the white space before it, so none is lost here.
    skipSpace();
    return StreamOrvantisReader::canRead();
}

void TextOrvantisReader::endLine() {
    if (stream.fail()) return;
    stream.ignore(MAX_STREAM_SIZE, '\n');
    // ignore() stops at the end of the input without a newline: a cut line.
    if (stream.eof()) fail();
}

bool TextOrvantisReader::readToken(bool tagged, std::string& token) {
    token.clear();
    if (stream.fail()) return false;
    skipSpace();
    // The tag is any one character and is not checked; the end of input in its place is a fault.
    // For example, "i  42" gives the token "42".
    if (tagged) {
        if (stream.get() == std::istream::traits_type::eof()) {
            fail();
            return false;
        }
        skipSpace();
    }
    for (;;) {
        int c = stream.peek();
        if (c == std::istream::traits_type::eof() || isSpace(c)) break;
        // A token of 41 or more characters fails rather than growing without bound.
        if (token.size() == MAX_TOKEN_LENGTH) {
            fail();
            return false;
        }
        token.push_back(static_cast<char>(stream.get()));
    }
    // White space includes newlines, so a value may stand on the line after its tag. Only the end
    // of input leaves the token empty.
    if (token.empty()) {
        fail();
        return false;
    }
    return true;
}

template <typename T>
T TextOrvantisReader::readNumber(bool tagged) {
    std::string token;
    if (!readToken(tagged, token)) return T();
    T value = T();
    if (!parse(token, value)) {
        fail();
        return T();
    }
    // The line is dropped before the finite check, so a refused "inf" or "nan" still leaves the
    // stream at the next value.
    endLine();
    if (stream.fail()) return T();
    // A value too large for the type, such as f1e40, already failed in parse and is never refused
    // here.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            refuse();
            return T();
        }
    }
    return value;
}

void TextOrvantisReader::readInt(int& value) { value = readNumber<int>(true); }

void TextOrvantisReader::readDouble(double& value) { value = readNumber<double>(true); }

void TextOrvantisReader::readFloat(float& value) { value = readNumber<float>(true); }

void TextOrvantisReader::readBoolean(bool& value) {
    int number = readNumber<int>(true);
    // "b2" is well formed, so it is refused rather than failed, and reads as false.
    if (number != 0 && number != 1) refuse();
    value = number == 1;
}

void TextOrvantisReader::readChar(char& value) {
    value = 0;
    if (stream.fail()) return;
    std::string token;
    if (!readToken(true, token)) return;
    // The character is the first one after the tag; what follows on its line
    // is discarded as for every value.
    value = token[0];
    endLine();
    if (stream.fail()) value = 0;
}

void TextOrvantisReader::readString(std::string& value) {
    value.clear();
    int length = readNumber<int>(true);
    if (stream.fail()) return;
    // Example: "s3", a newline, then "abc" and a newline. The length's line ends at its newline,
    // the three bytes are taken, and endLine drops the newline after them.
    if (length < 0 || length > MAX_STRING_LENGTH) {
        fail();
        return;
    }
    takeString(static_cast<std::size_t>(length), value);
    endLine();
    if (stream.fail()) {
        value.clear();
        return;
    }
    cutAtZero(value);
}

template <typename T>
void TextOrvantisReader::readArray(T* values, int count) {
    // The count in the file is parsed and not used: the record layout fixes it.
    readNumber<int>(true);
    // Elements are read untagged, one per line. A boolean element other than 0 or 1 is refused and
    // stored as false.
    for (int i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, bool>) {
            int number = readNumber<int>(false);
            if (number != 0 && number != 1) refuse();
            values[i] = number == 1;
        } else {
            values[i] = readNumber<T>(false);
        }
    }
}

void TextOrvantisReader::readIntArray(int* values, int count) { readArray(values, count); }

void TextOrvantisReader::readDoubleArray(double* values, int count) { readArray(values, count); }

void TextOrvantisReader::readFloatArray(float* values, int count) { readArray(values, count); }

void TextOrvantisReader::readBooleanArray(bool* values, int count) { readArray(values, count); }

int TextOrvantisReader::beginReadList() {
    int count = readNumber<int>(true);
    // A negative or oversized count is a structural fault. The 0 returned makes the caller's loop
    // run no times.
    if (count < 0 || count > MAX_LIST_COUNT) {
        fail();
        return 0;
    }
    return count;
}

// Any number but 1 means absent. A failed read gives 0, so it is absent too.
bool TextOrvantisReader::beginReadOptional() { return readNumber<int>(true) == 1; }

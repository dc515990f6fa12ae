/*
 * Writes the little-endian binary pieces that make up the label class tails: ints, length-prefixed
 * zero-terminated strings and optional strings behind a presence word.
 */
#include "views/LabelRecordTails.h"

#include <cstdint>
#include <ostream>

// The bytes are built low first whatever the host order, so 258 gives 02 01 00 00, and -1 passes
// through the unsigned word as FF FF FF FF.
void writeBinaryTailInt(std::ostream& out, int value) {
    std::uint32_t word = std::uint32_t(value);
    char bytes[4] = {char(word & 0xFF), char((word >> 8) & 0xFF), char((word >> 16) & 0xFF),
                     char((word >> 24) & 0xFF)};
    out.write(bytes, 4);
}

// The length excludes the trailing zero byte, so "ab" takes seven bytes: 02 00 00 00, 'a', 'b',
// 00.
void writeBinaryTailString(std::ostream& out, std::string const& text) {
    writeBinaryTailInt(out, int(text.size()));
    out.write(text.data(), std::streamsize(text.size()));
    out.put('\0');
}

// A null text writes only the word 0; nothing follows it.
void writeBinaryTailOptional(std::ostream& out, std::string const* text) {
    writeBinaryTailInt(out, text ? 1 : 0);
    if (text) {
        writeBinaryTailString(out, *text);
    }
}

#pragma once

// The binary layout of the label class tails (little-endian): a string is its
// 32-bit length, its bytes and a zero byte; an optional text a 32-bit presence
// word (1 or 0) and the text when present; an int 32 bits.

#include <iosfwd>
#include <string>

void writeBinaryTailString(std::ostream& out, std::string const& text);
void writeBinaryTailOptional(std::ostream& out, std::string const* text);
void writeBinaryTailInt(std::ostream& out, int value);

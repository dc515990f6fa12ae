/*
 * Reads and writes glOp operands one byte at a time in little-endian order, so results do not
 * depend on the host's byte order or on alignment. commandSize gives each opcode's full length and
 * isEndMarker picks the opcodes that end a stream; walkCommands uses both to step through a
 * buffer.
 */
#include "render/GlOpCodec.h"

#include <cstring>

#include "core/Diagnostics.h"

namespace glop {

// Sizes include the opcode byte. Example: 'v' takes 9, the opcode plus eight operand bytes. An
// unknown opcode gives 0, which makes walkCommands stop.
int commandSize(char opcode) {
    switch (opcode) {
    case 'a':
    case 'v':
        return 9;
    case 'c':
    case 's':
        return 7;
    case 'd':
    case 'n':
    case 'w':
        return 5;
    case 'b':
        return 3;
    case 'e':
    case 'f':
    case 'l':
        return 1;
    default:
        return 0;
    }
}

// 'f' and 'l' also have size 1, but walkCommands tests for end markers first, so they end a walk
// without reaching onCommand.
bool isEndMarker(char opcode) {
    return opcode == 'f' || opcode == 'l';
}

std::uint16_t readUInt16(char const* bytes) {
    auto b = reinterpret_cast<unsigned char const*>(bytes);
    // Going through unsigned char prevents sign extension of bytes at or above 0x80. Example:
    // bytes 0x34, 0x12 give 0x1234.
    return std::uint16_t(b[0] | (b[1] << 8));
}

std::int16_t readInt16(char const* bytes) {
    return std::int16_t(readUInt16(bytes));
}

std::int32_t readInt32(char const* bytes) {
    auto b = reinterpret_cast<unsigned char const*>(bytes);
    std::uint32_t v = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                      (std::uint32_t(b[3]) << 24);
    return std::int32_t(v);
}

float readFloat32(char const* bytes) {
    // The bits are copied with memcpy, so the float keeps the exact stored pattern.
    std::uint32_t bits = std::uint32_t(readInt32(bytes));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putUInt16(char* bytes, std::uint16_t value) {
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8);
}

void putInt16(char* bytes, std::int16_t value) {
    putUInt16(bytes, std::uint16_t(value));
}

void putInt32(char* bytes, std::int32_t value) {
    std::uint32_t v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = char((v >> (8 * i)) & 0xFF);
    }
}

void putFloat32(char* bytes, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putInt32(bytes, std::int32_t(bits));
}

std::int16_t encodeComponent(float component) {
    // Example: 0.257 becomes 25.7 and is truncated to 25, which decodes to 0.25.
    return std::int16_t(double(component) * 100.0);
}

float decodeComponent(std::int16_t stored) {
    return float(stored) / 100.0f;
}

void reportUnknownOpcode(char opcode) {
    DiagnosticLine(DiagnosticLevel::Error) << "ERROR: unknown glOp char: " << opcode;
}

void reportTruncatedCommand(char opcode, int position, int dataEnd) {
    DiagnosticLine(DiagnosticLevel::Error) << "ERROR: glOp data cut short: command '" << opcode << "' at byte "
                                           << position << " runs past the end of the data (" << dataEnd << " bytes)";
}

}  // namespace glop

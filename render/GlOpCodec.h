#pragma once

// The glOp byte code: one ASCII opcode followed by little-endian operands,
// packed without alignment. Shared by the writer and the two players.

#include <cstdint>

class OrvantisRGBColor;

namespace glop {

const int LONGEST_COMMAND = 9;

// Bytes of the whole command (opcode included); 0 for an unknown opcode.
int commandSize(char opcode);
bool isEndMarker(char opcode);

std::int16_t readInt16(char const* bytes);
std::uint16_t readUInt16(char const* bytes);
std::int32_t readInt32(char const* bytes);
float readFloat32(char const* bytes);

void putInt16(char* bytes, std::int16_t value);
void putUInt16(char* bytes, std::uint16_t value);
void putInt32(char* bytes, std::int32_t value);
void putFloat32(char* bytes, float value);

// A colour component as stored: widened, times 100, truncated toward zero.
std::int16_t encodeComponent(float component);
float decodeComponent(std::int16_t stored);

}  // namespace glop

namespace glop {

// Why a walk over a command buffer stopped.
enum class WalkEnd { Limit, Marker, Unknown, Truncated, Refused };

// Walks the commands of data from *position while they start before length,
// calling onCommand(opcode, operands) for each whole one; onCommand returns
// false to refuse a command it finds out of place. A command whose operands
// would pass dataEnd (the end of the bytes really held) is never read: the
// walk reports it and stops, as at an unknown opcode. On return *position
// holds where playing stopped: length after an unreadable command, the
// refused command's own position after a refusal (so that a caller playing
// a file in chunks stops there, as at an end marker).
template <class OnCommand>
WalkEnd walkCommands(char const* data, int length, int* position, int dataEnd, OnCommand onCommand);

void reportUnknownOpcode(char opcode);
void reportTruncatedCommand(char opcode, int position, int dataEnd);

}  // namespace glop

template <class OnCommand>
glop::WalkEnd glop::walkCommands(char const* data, int length, int* position, int dataEnd,
                                 OnCommand onCommand) {
    int pos = *position;
    while (pos < length) {
        if (pos >= dataEnd) {
            reportTruncatedCommand('?', pos, dataEnd);
            *position = length;
            return WalkEnd::Truncated;
        }
        char opcode = data[pos];
        if (isEndMarker(opcode)) {
            *position = pos;
            return WalkEnd::Marker;
        }
        int size = commandSize(opcode);
        if (size == 0) {
            reportUnknownOpcode(opcode);
            *position = length;
            return WalkEnd::Unknown;
        }
        if (pos + size > dataEnd) {
            reportTruncatedCommand(opcode, pos, dataEnd);
            *position = length;
            return WalkEnd::Truncated;
        }
        if (!onCommand(opcode, data + pos + 1)) {
            *position = pos;
            return WalkEnd::Refused;
        }
        pos += size;
        *position = pos;
    }
    *position = pos;
    return WalkEnd::Limit;
}

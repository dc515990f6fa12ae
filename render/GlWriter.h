#pragma once

#include <cstdint>
#include <ostream>

class OrvantisRGBColor;

// Writes glOp commands to one output stream; also the polygon data handed to
// the tessellator by the recording fill.
class GlWriter {
public:
    explicit GlWriter(std::ostream* stream) : stream(stream) {}

    // "c" for a colour without alpha, "a" otherwise. A component outside
    // 0..1 (0..255 in the colour table) is clamped to it, with a WARNING line.
    void writeColor(OrvantisRGBColor const& colour);
    void writeColor(std::int16_t red, std::int16_t green, std::int16_t blue);
    void writeColor(std::int16_t red, std::int16_t green, std::int16_t blue, std::int16_t alpha);
    void writeBegin(int mode);
    void writeEnd();
    void writeVertex(float x, float y);
    void writeLineWidth(float width);
    void writeLineStipple(int factor, unsigned short pattern);
    void writeEnable(int capability);
    void writeDisable(int capability);

    std::ostream* stream;

private:
    void put(char const* bytes, int count);
};

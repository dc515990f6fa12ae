/*
 * Serialises drawing commands into a compact binary stream. Each command is one ASCII opcode byte
 * followed by fixed-width fields packed by the glop helpers, and put sends every command's bytes
 * to the stream in a single write. Colours are clamped to 0..1 and encoded as 16-bit integers
 * before writing.
 */
#include "render/GlWriter.h"

#include "core/Diagnostics.h"
#include "core/OrvantisRGBColor.h"
#include "render/GlOpCodec.h"

void GlWriter::put(char const* bytes, int count) {
    stream->write(bytes, count);
}

namespace {

// A component as the colour table holds it is 0 to 255, read as 0 to 1; a
// damaged table can hold anything, which stored times 100 would not fit its
// 16 bits.
float componentInRange(float component) {
    // A NaN fails both comparisons here and below, so it is replaced by 0 with a warning. For
    // example, 1.2 becomes 1.0 and is reported as 306 clamped to 255.
    if (component >= 0.0f && component <= 1.0f) {
        return component;
    }
    float kept = component > 1.0f ? 1.0f : 0.0f;
    DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: colour component " << double(component) * 255.0
                                             << " outside 0..255, clamped to " << kept * 255.0f;
    return kept;
}

}  // namespace

void GlWriter::writeColor(OrvantisRGBColor const& colour) {
    std::int16_t r = glop::encodeComponent(componentInRange(colour.red));
    std::int16_t g = glop::encodeComponent(componentInRange(colour.green));
    std::int16_t b = glop::encodeComponent(componentInRange(colour.blue));
    // A negative alpha marks a colour without alpha, which takes the shorter 'c' command.
    if (colour.alphaValue() < 0) {
        writeColor(r, g, b);
    } else {
        writeColor(r, g, b, glop::encodeComponent(componentInRange(colour.alphaValue())));
    }
}

void GlWriter::writeColor(std::int16_t red, std::int16_t green, std::int16_t blue) {
    // Layout: opcode, then red, green and blue as 16-bit fields at offsets 1, 3 and 5, for 7 bytes
    // in all.
    char bytes[7] = {'c'};
    glop::putInt16(bytes + 1, red);
    glop::putInt16(bytes + 3, green);
    glop::putInt16(bytes + 5, blue);
    put(bytes, 7);
}

void GlWriter::writeColor(std::int16_t red, std::int16_t green, std::int16_t blue, std::int16_t alpha) {
    // Same as the 'c' command with alpha appended at offset 7, for 9 bytes.
    char bytes[9] = {'a'};
    glop::putInt16(bytes + 1, red);
    glop::putInt16(bytes + 3, green);
    glop::putInt16(bytes + 5, blue);
    glop::putInt16(bytes + 7, alpha);
    put(bytes, 9);
}

void GlWriter::writeBegin(int mode) {
    char bytes[3] = {'b'};
    // The primitive mode is narrowed to 16 bits.
    glop::putInt16(bytes + 1, std::int16_t(mode));
    put(bytes, 3);
}

void GlWriter::writeEnd() {
    put("e", 1);
}

void GlWriter::writeVertex(float x, float y) {
    // Opcode, then two 32-bit floats x and y, for 9 bytes.
    char bytes[9] = {'v'};
    glop::putFloat32(bytes + 1, x);
    glop::putFloat32(bytes + 5, y);
    put(bytes, 9);
}

void GlWriter::writeLineWidth(float width) {
    char bytes[5] = {'w'};
    glop::putFloat32(bytes + 1, width);
    put(bytes, 5);
}

void GlWriter::writeLineStipple(int factor, unsigned short pattern) {
    // Opcode, a 32-bit factor and the 16-bit pattern, for 7 bytes.
    char bytes[7] = {'s'};
    glop::putInt32(bytes + 1, factor);
    glop::putUInt16(bytes + 5, pattern);
    put(bytes, 7);
}

void GlWriter::writeEnable(int capability) {
    // The capability enum is stored whole in 32 bits; 'd' below uses the same layout.
    char bytes[5] = {'n'};
    glop::putInt32(bytes + 1, capability);
    put(bytes, 5);
}

void GlWriter::writeDisable(int capability) {
    char bytes[5] = {'d'};
    glop::putInt32(bytes + 1, capability);
    put(bytes, 5);
}

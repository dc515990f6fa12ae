/*
 * Serialises atlas value types as fixed sequences of primitives, each primitive under the value's
 * own key. DefaultOrvantisReader must therefore consume them in exactly this order. Enumerations
 * are written as their int value.
 */
#include "views/DefaultOrvantisWriter.h"

#include "core/OrvantisRGBColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"

void DefaultOrvantisWriter::writeOrvantisColor(std::string const& key, OrvantisRGBColor const& value) {
    float const components[3] = {value.red, value.green, value.blue};
    writeFloatArray(key, components, 3);
    // Alpha comes after the three components; the reader reads it and discards it.
    writeFloat(key, value.alphaValue());
}

void DefaultOrvantisWriter::writeFontSizeMode(std::string const& key, FontSizeMode const& value) {
    writeInt(key, static_cast<int>(value));
}

void DefaultOrvantisWriter::writeUnitRectangle(std::string const& key, UnitRectangle const& value) {
    // The corner reuses the vector encoding, so the reader reads it back through readUnitVector.
    writeUnitVector(key, UnitVector(value.x, value.y));
    writeDouble(key, value.width);
    writeDouble(key, value.height);
}

void DefaultOrvantisWriter::writeUnitVector(std::string const& key, UnitVector const& value) {
    writeDouble(key, value.x);
    writeDouble(key, value.y);
}

void DefaultOrvantisWriter::writeFtFontType(std::string const& key, FtFontType const& value) {
    writeInt(key, static_cast<int>(value));
}

void DefaultOrvantisWriter::writeLabelsLayer(std::string const& key, LabelsLayer const& value) {
    writeInt(key, static_cast<int>(value));
}

void DefaultOrvantisWriter::writeSymbolType(std::string const& key, SymbolType const& value) {
    writeInt(key, static_cast<int>(value));
}

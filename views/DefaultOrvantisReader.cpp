/*
 * Reads atlas value types back from the primitive sequences DefaultOrvantisWriter emits, in the
 * same order. Composite values are rebuilt from their parts, and each enumeration comes from
 * readEnumeration bounded by its type's count.
 */
#include "views/DefaultOrvantisReader.h"

#include "core/OrvantisRGBColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"

void DefaultOrvantisReader::readOrvantisColor(OrvantisRGBColor& value) {
    float components[3] = {0.0f, 0.0f, 0.0f};
    readFloatArray(components, 3);
    // The writer puts an alpha float after the three components. It must be read to keep the
    // stream aligned for the next value, although the colour keeps only red, green and blue.
    float alpha = 0.0f;
    readFloat(alpha);
    value.red = components[0];
    value.green = components[1];
    value.blue = components[2];
}

void DefaultOrvantisReader::readFontSizeMode(FontSizeMode& value) {
    value = static_cast<FontSizeMode>(readEnumeration(FONT_SIZE_MODE_COUNT));
}

void DefaultOrvantisReader::readUnitRectangle(UnitRectangle& value) {
    UnitVector corner;
    // Same order as writeUnitRectangle: the corner's x and y, then width, then height.
    readUnitVector(corner);
    double width = 0.0;
    double height = 0.0;
    readDouble(width);
    readDouble(height);
    value = UnitRectangle(corner.x, corner.y, width, height);
}

void DefaultOrvantisReader::readUnitVector(UnitVector& value) {
    double x = 0.0;
    double y = 0.0;
    readDouble(x);
    readDouble(y);
    value = UnitVector(x, y);
}

void DefaultOrvantisReader::readFtFontType(FtFontType& value) {
    value = static_cast<FtFontType>(readEnumeration(FT_FONT_TYPE_COUNT));
}

void DefaultOrvantisReader::readLabelsLayer(LabelsLayer& value) {
    value = static_cast<LabelsLayer>(readEnumeration(LABELS_LAYER_COUNT));
}

void DefaultOrvantisReader::readSymbolType(SymbolType& value) {
    value = static_cast<SymbolType>(readEnumeration(SYMBOL_TYPE_COUNT));
}

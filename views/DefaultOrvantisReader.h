#pragma once

#include "views/OrvantisReader.h"

// Reads each atlas value type as the sequence DefaultOrvantisWriter writes:
// a colour's three components go to r, g, b and its alpha float is read and
// dropped; enumerations are ints checked against their type.
class DefaultOrvantisReader : public OrvantisReader {
public:
    void readOrvantisColor(OrvantisRGBColor& value) override;
    void readFontSizeMode(FontSizeMode& value) override;
    void readUnitRectangle(UnitRectangle& value) override;
    void readUnitVector(UnitVector& value) override;
    void readFtFontType(FtFontType& value) override;
    void readLabelsLayer(LabelsLayer& value) override;
    void readSymbolType(SymbolType& value) override;
};

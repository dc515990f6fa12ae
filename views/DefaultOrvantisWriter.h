#pragma once

#include "views/OrvantisWriter.h"

// Writes each atlas value type as a fixed sequence of primitives, all under
// the value's key: a colour as a float array of r, g, b and a float of its
// alpha (-1 for a plain colour); an enumeration as an int; a vector as x, y;
// a rectangle as the vector of its lower-left corner, width, height.
class DefaultOrvantisWriter : public OrvantisWriter {
public:
    void writeOrvantisColor(std::string const& key, OrvantisRGBColor const& value) override;
    void writeFontSizeMode(std::string const& key, FontSizeMode const& value) override;
    void writeUnitRectangle(std::string const& key, UnitRectangle const& value) override;
    void writeUnitVector(std::string const& key, UnitVector const& value) override;
    void writeFtFontType(std::string const& key, FtFontType const& value) override;
    void writeLabelsLayer(std::string const& key, LabelsLayer const& value) override;
    void writeSymbolType(std::string const& key, SymbolType const& value) override;
};

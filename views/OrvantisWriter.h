/*
 * The writing side of OrvantisReader: each virtual stores one of the atlas's own value types under
 * a key, beside BasicWriter's primitive writers. OrvantisIO writes custom views, labels and
 * bookmarks through these calls alone, so the encoding is left to the implementation.
 */
#pragma once

#include "core/OrvantisLayer.h"
#include "views/BasicWriter.h"
#include "views/SymbolType.h"

class OrvantisRGBColor;
class UnitRectangle;
class UnitVector;

// Adds the writers of the atlas's own value types to the primitive writer.
class OrvantisWriter : public BasicWriter {
public:
    virtual void writeOrvantisColor(std::string const& key, OrvantisRGBColor const& value) = 0;
    virtual void writeFontSizeMode(std::string const& key, FontSizeMode const& value) = 0;
    virtual void writeUnitRectangle(std::string const& key, UnitRectangle const& value) = 0;
    virtual void writeUnitVector(std::string const& key, UnitVector const& value) = 0;
    virtual void writeFtFontType(std::string const& key, FtFontType const& value) = 0;
    virtual void writeLabelsLayer(std::string const& key, LabelsLayer const& value) = 0;
    virtual void writeSymbolType(std::string const& key, SymbolType const& value) = 0;
};

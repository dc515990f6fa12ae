#pragma once

#include <iosfwd>

#include "core/OrvantisLayer.h"
#include "views/BasicReader.h"
#include "views/SymbolType.h"

class OrvantisRGBColor;
class UnitRectangle;
class UnitVector;

// Adds the readers of the atlas's own value types and the stream position to
// the primitive reader. An enumeration value outside its type is refused and
// read as 0; a colour read keeps the destination's own type and alpha.
class OrvantisReader : public BasicReader {
public:
    virtual void readOrvantisColor(OrvantisRGBColor& value) = 0;
    virtual void readFontSizeMode(FontSizeMode& value) = 0;
    virtual void readUnitRectangle(UnitRectangle& value) = 0;
    virtual void readUnitVector(UnitVector& value) = 0;
    virtual void readFtFontType(FtFontType& value) = 0;
    virtual void readLabelsLayer(LabelsLayer& value) = 0;
    virtual void readSymbolType(SymbolType& value) = 0;
    virtual std::streampos tellg() = 0;

protected:
    // The int read, or 0 after refusing it when it is not in [0, count).
    int readEnumeration(int count) {
        int value = 0;
        readInt(value);
        if (value < 0 || value >= count) {
            refuse();
            return 0;
        }
        return value;
    }
};

#pragma once

#include <string>

#include "core/OrvantisRGBColor.h"
#include "core/OrvantisLayer.h"

// One name drawn over the map, in its face and colour.
class Label {
public:
    Label(FtFontType font, OrvantisRGBColor const& color, LabelsLayer layer)
        : font(font), color(color), layer(layer) {}
    virtual ~Label();

    OrvantisRGBColor const* getColor() const { return &color; }
    FtFontType getFont() const { return font; }
    LabelsLayer getLayer() const { return layer; }
    // An override text when the label has one, else the full form of its
    // name, else the short form.
    virtual std::string const& getLongText() const = 0;

protected:
    FtFontType font;
    OrvantisRGBColor color;
    LabelsLayer layer;
};

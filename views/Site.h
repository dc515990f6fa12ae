#pragma once

#include <string>

#include "data/GeometricalFeature.h"
#include "core/OrvantisRGBColor.h"
#include "core/UnitVector.h"
#include "views/SymbolType.h"

// One bookmark: a user-placed point of one century, on the main map or in one
// custom view.
class Site : public GeometricalFeature {
public:
    Site(std::string const& id, std::string const& name, int year, std::string const* customView,
         UnitVector const& location, SymbolType symbol, bool drawArrow, int size, OrvantisRGBColor const& color);
    ~Site() override;

    std::string id;
    std::string name;
    int year;
    // Identity of the custom view the bookmark belongs to; null on the main map.
    std::string const* customView;
    UnitVector location;
    SymbolType symbol;
    bool drawArrow;
    int size;
    OrvantisRGBColor color;
};

#pragma once

#include "core/UnitVector.h"

// An axis-aligned rectangle in map units: (x, y) is the lower-left corner.
class UnitRectangle {
public:
    UnitRectangle() = default;
    UnitRectangle(double x, double y, double width, double height)
        : x(x), y(y), width(width), height(height) {}

    // Strictly inside: a point on an edge is outside.
    bool contains(UnitVector const& p) const;
    // A new rectangle owned by the caller, or null when the two do not overlap.
    UnitRectangle* intersection(UnitRectangle const& r) const;
    // One quad when filled, else a line loop, in the current projection.
    void glDraw(bool filled) const;
    // Grown by d on every side; a size that would become negative is 0.
    UnitRectangle buffer(double d) const;

    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

#pragma once

// A point or vector in map units (World Mercator metres, y up); also used for
// pixel-space points and sizes by the drawing code.
class UnitVector {
public:
    UnitVector() = default;
    UnitVector(double x, double y) : x(x), y(y) {}

    double distance(UnitVector const& other) const;

    double x = 0.0;
    double y = 0.0;
};

#pragma once

#include "core/UnitRectangle.h"

// The rectangle of the zoom tool while it is drawn, in view pixels: x from the
// left edge, y upwards from the bottom edge. Width and height are never
// negative; the two flags say on which side of the press point the moving
// corner lies, so the press point can be found again at every step.
class ZoomRectangle : public UnitRectangle {
public:
    // A 1 x 1 rectangle at the press point (x, y), growing right and up.
    ZoomRectangle(double x, double y) : UnitRectangle(x, y, 1, 1) {}

    double pressX() const { return growsRight ? x : x + width; }
    double pressY() const { return growsUp ? y : y + height; }
    // Spans the rectangle between the press point and the moving corner (gx, gy).
    void stretchTo(double gx, double gy);

    bool growsRight = true;
    bool growsUp = true;
};

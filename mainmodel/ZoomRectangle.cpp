/*
 * Rebuilds the rectangle from the remembered press point and the moving corner, keeping sizes
 * non-negative.
 */
#include "mainmodel/ZoomRectangle.h"

#include <algorithm>
#include <cmath>

void ZoomRectangle::stretchTo(double gx, double gy) {
    // The press point must be read before x, y and the flags are overwritten.
    double ax = pressX();
    double ay = pressY();
    x = std::min(gx, ax);
    y = std::min(gy, ay);
    width = std::fabs(gx - ax);
    height = std::fabs(gy - ay);
    growsRight = gx > ax;
    growsUp = gy > ay;
}

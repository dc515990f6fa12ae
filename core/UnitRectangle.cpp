/*
 * Axis-aligned map rectangles offer an open containment test, an overlap that returns a new
 * rectangle the caller owns, an immediate-mode OpenGL outline or fill, and a grown copy.
 */
#include "core/UnitRectangle.h"

#include <algorithm>

#include <GL/gl.h>

bool UnitRectangle::contains(UnitVector const& p) const {
    return x < p.x && p.x < x + width && y < p.y && p.y < y + height;
}

UnitRectangle* UnitRectangle::intersection(UnitRectangle const& r) const {
    double left = std::max(x, r.x);
    double bottom = std::max(y, r.y);
    double right = std::min(x + width, r.x + r.width);
    double top = std::min(y + height, r.y + r.height);
    // Rectangles that only touch give a result of width or height 0, not null: [0,1] and [1,2]
    // meet at width 0.
    if (left > right || bottom > top) {
        return nullptr;
    }
    return new UnitRectangle(left, bottom, right - left, top - bottom);
}

void UnitRectangle::glDraw(bool filled) const {
    glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
    glVertex2f(float(x), float(y));
    glVertex2f(float(x), float(y + height));
    glVertex2f(float(x + width), float(y + height));
    glVertex2f(float(x + width), float(y));
    glEnd();
}

UnitRectangle UnitRectangle::buffer(double d) const {
    return UnitRectangle(x - d, y - d, std::max(0.0, width + 2 * d), std::max(0.0, height + 2 * d));
}

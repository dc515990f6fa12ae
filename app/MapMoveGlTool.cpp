/*
 * Draws the move pad and maps pointer positions onto its arrows. hit and drawTool use the same 3 x
 * 3 grid and the same triangle in cell units, so the area a press tests is the drawn arrow's
 * bounding box. The controller calls hit for presses, hovering and tool tips, and glDraw turns the
 * pad's edge offsets into the y-up drawing frame.
 */
#include "app/MapMoveGlTool.h"

#include <GL/gl.h>

#include "render/MapModel.h"

const double MapMoveGlTool::arrowVertices[3][2] = {{0.9, 0.2}, {0.5, 0.7}, {0.1, 0.2}};

MapMoveGlTool::MapMoveGlTool(MapModel& model, PixelVector position, PixelVector size)
    : controller(model, *this), model(model), position(position), size(size) {}

int MapMoveGlTool::hit(int x, int y) const {
    double w = size.x;
    double h = size.y;
    double left = double(model.ctx.deviceWidth) - position.x - w;
    double top = position.y;
    if (!(left < x && x < left + w && top < y && y < top + h)) {
        return NONE;
    }
    double cw = w / 3;
    double ch = h / 3;
    // u and v run from 0 to 1 across the centre column and row, and each outwards value grows away
    // from the centre cell. Example: view 800 wide, position (10, 10), size 90: left 700, cells
    // 30; the pointer (745, 85) gives u 0.5 and outwards 0.5 below the centre cell, so DOWN.
    double u = (x - (left + cw)) / cw;
    double v = (y - (top + ch)) / ch;
    auto inside = [](double across, double outwards) {
        return 0.1 < across && across < 0.9 && 0.2 < outwards && outwards < 0.7;
    };
    if (inside(u, (y - (top + 2 * ch)) / ch)) {
        return DOWN;
    }
    if (inside(v, ((left + cw) - x) / cw)) {
        return LEFT;
    }
    if (inside(u, ((top + ch) - y) / ch)) {
        return UP;
    }
    if (inside(v, (x - (left + 2 * cw)) / cw)) {
        return RIGHT;
    }
    return NONE;
}

void MapMoveGlTool::glDraw() {
    // The pad's top-left corner in y-up pixels, the same box that hit tests with y counted from
    // the top.
    UnitVector origin(double(model.ctx.deviceWidth) - size.x - position.x, double(model.ctx.deviceHeight) - position.y);
    glPushMatrix();
    drawTool(origin, UnitVector(size.x, size.y));
    glPopMatrix();
}

void MapMoveGlTool::drawArrow(int primitive) const {
    glBegin(GLenum(primitive));
    for (auto const& vertex : arrowVertices) {
        glVertex2d(vertex[0], vertex[1]);
    }
    glEnd();
}

void MapMoveGlTool::drawTool(UnitVector const& origin, UnitVector const& padSize) const {
    double w = padSize.x;
    double h = padSize.y;
    // Corner of the centre cell each arrow starts from, and its rotation, in
    // the order down, left, up, right.
    const struct {
        double x, y, angle;
    } ARROWS[4] = {
        {origin.x + w / 3, origin.y - 2 * h / 3, 0.0},
        {origin.x + w / 3, origin.y - h / 3, 90.0},
        {origin.x + 2 * w / 3, origin.y - h / 3, 180.0},
        {origin.x + 2 * w / 3, origin.y - 2 * h / 3, 270.0},
    };
    for (auto const& arrow : ARROWS) {
        glPushMatrix();
        glTranslated(arrow.x, arrow.y, 0.0);
        // The negative y scale makes cell y run down the screen, as hit's pixel y does, so
        // rotation 0 draws the down arrow.
        glScaled(w / 3, -h / 3, 1.0);
        glRotated(arrow.angle, 0.0, 0.0, 1.0);
        glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
        drawArrow(GL_TRIANGLE_FAN);
        glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
        glLineWidth(2.0f);
        drawArrow(GL_LINE_LOOP);
        glPopMatrix();
    }
}

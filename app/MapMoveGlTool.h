#pragma once

#include "app/MapGlTool.h"
#include "app/MapMoveGlToolController.h"
#include "core/PixelVector.h"
#include "core/UnitVector.h"

class MapModel;

// The move pad: four arrows in the edge-middle cells of a 3 x 3 grid that pan
// the map by 30 pixels per click. It keeps no state between events.
class MapMoveGlTool : public MapGlTool {
public:
    enum Arrow { NONE = -1, DOWN = 0, LEFT = 1, UP = 2, RIGHT = 3 };

    // position: pixels between the view's right edge and the pad's right edge
    // (x) and between the view's top edge and the pad's top edge (y).
    MapMoveGlTool(MapModel& model, PixelVector position, PixelVector size);

    // The arrow whose active area (0.1 to 0.9 of its cell across, 0.2 to 0.7
    // outwards from the centre cell, bounds excluded) holds the pointer.
    virtual int hit(int x, int y) const;
    void glDraw() override;
    MapGlToolController* getController() override { return &controller; }
    // Draws the four arrows of a pad whose top-left corner is origin.
    void drawTool(UnitVector const& origin, UnitVector const& size) const;
    // The arrow triangle in cell units, with the given OpenGL primitive.
    void drawArrow(int primitive) const;

    // Cell units: x across the cell, y outwards from the centre cell.
    static const double arrowVertices[3][2];

private:
    MapMoveGlToolController controller;
    MapModel& model;
    PixelVector position;
    PixelVector size;
};

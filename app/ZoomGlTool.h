#pragma once

#include <memory>

#include "app/MapGlTool.h"
#include "app/ZoomGlToolController.h"
#include "core/PixelVector.h"
#include "core/UnitVector.h"

class MapModel;

// The vertical zoom slider: a bar whose knob shows the zoom level (0 fully
// zoomed in at the bottom, 1 fully out at the top), a minus button above and a
// plus button below. Every change keeps the view centre and notifies the map
// model's zoom aspect. Drag misuse is reported with an ERROR line and ignored.
class ZoomGlTool : public MapGlTool {
public:
    enum Part { NOTHING = 0, BAR = 1, KNOB = 2, MINUS = 3, PLUS = 4 };

    static const int VERTICAL_MARGIN = 20;
    static const float BAR_HALF_MARGIN_FACTOR;
    static const float CURSOR_HALF_HEIGHT_FACTOR;
    // The buttons' zoom step, in single precision as the level is stepped.
    static const float ZOOM_STEP;

    // position: pixels between the view's right edge and the tool's right edge
    // (x) and between the view's top edge and the tool's top edge (y).
    ZoomGlTool(MapModel& model, PixelVector position, PixelVector size);

    // The part under the pointer (x from the left, y from the top).
    int hit(int x, int y) const;
    void glDraw() override;
    MapGlToolController* getController() override { return &controller; }

    void beginMoveDrag(PixelVector const& p);
    void moveDrag(PixelVector const& p);
    // A last step to p when given, then the drag ends.
    void endMoveDrag(PixelVector const* p);
    // Puts the knob's centre under the pointer.
    void setZoomCursor(PixelVector const& p);
    // Sets the level around the view centre and notifies.
    void changeZoomLevel(double level);

private:
    double barHeight() const;
    double left() const;
    double barBottom() const;

    ZoomGlToolController controller;
    MapModel& model;
    PixelVector position;
    PixelVector size;
    std::unique_ptr<UnitVector> dragAnchor;  // map point under the pointer; only while the knob is dragged
};

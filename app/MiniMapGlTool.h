#pragma once

#include <memory>

#include "app/MapGlTool.h"
#include "app/MiniMapGlToolController.h"
#include "core/PixelVector.h"
#include "core/UnitVector.h"

class GeneralDataRenderer;
class MapModel;

// The century minimap at the bottom centre of the main map: an overview of the
// whole extent for the displayed century with the view outlined, and on each
// side smaller, dimmed images of the neighbouring centuries. Images are
// compiled in and become textures when first drawn; one that cannot be loaded
// is reported with an ERROR line and tried again at the next drawing. Drag
// misuse is reported with an ERROR line and ignored.
class MiniMapGlTool : public MapGlTool {
public:
    enum Part { NOTHING = 0, OVERVIEW = 1, VIEW_RECTANGLE = 2, EARLIER = 10, LATER = 20 };

    // position.y: pixels between the view's bottom edge and the overview's
    // (the overview is centred horizontally, position.x is not used); size:
    // the overview's size; renderer: not used by the drawing; neighbours:
    // centuries shown on each side.
    MiniMapGlTool(MapModel& model, PixelVector position, PixelVector size, GeneralDataRenderer& renderer,
                  int neighbours);

    // The part under the pointer (x from the left, y from the top): NOTHING,
    // OVERVIEW, VIEW_RECTANGLE, EARLIER + (k - 1) for the century k steps back,
    // LATER + (k - 1) for the century k steps ahead.
    int hit(int x, int y) const;
    void glDraw() override;
    MapGlToolController* getController() override { return &controller; }
    // One century image with its frame and year label; withView outlines the
    // view area in it.
    void drawSingleMiniMap(UnitVector const& origin, UnitVector const& size, int year, bool withView);
    // Centres the view on the map point under a pixel of the overview.
    void centerView(PixelVector const& p);
    void beginMoveDrag(PixelVector const& p);
    void moveDrag(PixelVector const& p);
    // A last step to p when given, then the drag ends.
    void endMoveDrag(PixelVector const* p);
    bool isDragging() const { return dragAnchor != nullptr; }

private:
    double overviewLeft() const;
    double scale() const;
    UnitVector mapPointUnder(PixelVector const& p) const;

    int neighbours;
    MiniMapGlToolController controller;
    MapModel& model;
    PixelVector position;
    PixelVector size;
    std::unique_ptr<UnitVector> dragAnchor;  // only while the view rectangle is dragged
    int textures[21];                        // -1 until loaded; kept for the tool's life
};

// A white quad with alpha 0.4 over the box.
void drawTransparentRectangle(UnitVector const& origin, UnitVector const& size);

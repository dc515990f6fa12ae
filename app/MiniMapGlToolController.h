#pragma once

#include "app/MapGlToolController.h"
#include "core/PixelVector.h"

class MapModel;
class MiniMapGlTool;

// The minimap's controller: a click in the overview centres the view there, a
// drag of the view rectangle moves the view, a click on a neighbouring
// century's image switches to that century. Captures from press to release.
class MiniMapGlToolController : public MapGlToolController {
public:
    MiniMapGlToolController(MapModel& model, MiniMapGlTool& tool) : model(model), tool(tool) {}

    int mouseRightDown(int x, int y, bool controlDown) override;
    int mouseLeftDown(int x, int y, bool controlDown) override;
    int mouseUp(int x, int y, bool controlDown) override;
    int mouseMove(int x, int y, bool controlDown) override;
    int mouseWheel(int x, int y, bool controlDown, int rotation) override;
    std::string getToolTipText(int x, int y) override;
    wxCursor const& getCursor() const override;

private:
    MapModel& model;
    MiniMapGlTool& tool;
    PixelVector pressPosition{-1, -1};
    int pressedPart = 0;
};

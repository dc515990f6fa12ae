/*
 * Declares the move pad's controller, which keeps references to the model it pans and to the pad
 * whose hit test it asks; both must outlive it.
 */
#pragma once

#include "app/MapGlToolController.h"

class MapModel;
class MapMoveGlTool;

// The move pad's controller: a press on an arrow pans the map by 30 pixels.
class MapMoveGlToolController : public MapGlToolController {
public:
    // Only stores the references, so the pad can pass itself in from its own constructor.
    MapMoveGlToolController(MapModel& model, MapMoveGlTool& tool) : model(model), tool(tool) {}

    int mouseRightDown(int x, int y, bool controlDown) override;
    int mouseLeftDown(int x, int y, bool controlDown) override;
    int mouseUp(int x, int y, bool controlDown) override;
    int mouseMove(int x, int y, bool controlDown) override;
    int mouseWheel(int x, int y, bool controlDown, int rotation) override;
    std::string getToolTipText(int x, int y) override;
    wxCursor const& getCursor() const override;

private:
    MapModel& model;
    MapMoveGlTool& tool;
};

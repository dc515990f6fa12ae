#pragma once

#include "app/MapGlToolController.h"

class MapModel;
class ZoomGlTool;

// The zoom slider's controller: captures the mouse from a press on the slider
// to the next release, and acts on the part pressed.
class ZoomGlToolController : public MapGlToolController {
public:
    ZoomGlToolController(MapModel& model, ZoomGlTool& tool) : model(model), tool(tool) {}

    int mouseRightDown(int x, int y, bool controlDown) override;
    int mouseLeftDown(int x, int y, bool controlDown) override;
    int mouseUp(int x, int y, bool controlDown) override;
    int mouseMove(int x, int y, bool controlDown) override;
    int mouseWheel(int x, int y, bool controlDown, int rotation) override;
    std::string getToolTipText(int x, int y) override;
    wxCursor const& getCursor() const override;

private:
    MapModel& model;
    ZoomGlTool& tool;
    int pressedPart = 0;
};

/*
 * Declares the palette controller, which holds references to the main map model and the palette
 * tool, so both must outlive it.
 */
#pragma once

#include "app/MapGlToolController.h"

// Forward declarations are enough because only references to these types are held here.
class MainMapModel;
class MainMapMouseControllerTool;

// The tool palette's controller: a press on an offered icon chooses its tool.
class MouseControllerToolController : public MapGlToolController {
public:
    MouseControllerToolController(MainMapModel& model, MainMapMouseControllerTool& tool) : model(model), tool(tool) {}

    int mouseRightDown(int x, int y, bool controlDown) override;
    int mouseLeftDown(int x, int y, bool controlDown) override;
    int mouseUp(int x, int y, bool controlDown) override;
    int mouseMove(int x, int y, bool controlDown) override;
    int mouseWheel(int x, int y, bool controlDown, int rotation) override;
    std::string getToolTipText(int x, int y) override;
    wxCursor const& getCursor() const override;

private:
    MainMapModel& model;
    MainMapMouseControllerTool& tool;
};

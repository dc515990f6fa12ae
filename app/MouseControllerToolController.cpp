/*
 * Turns the tool palette's mouse input into tool choices: a left press on an icon stores its index
 * as the current tool and notifies the main map model, while hovering only hit-tests for handling
 * and tooltips.
 */
#include "app/MouseControllerToolController.h"

#include "mainmodel/MainMapModel.h"
#include "app/MainMapMouseControllerTool.h"
#include "dialogs/CursorManager.h"

int MouseControllerToolController::mouseLeftDown(int x, int y, bool) {
    int i = tool.hit(x, y, false);
    if (i < 0) {
        return NOT_HANDLED;
    }
    // Set before notifying so that observers of the tool-change aspect read the new choice.
    tool.currentTool = i;
    model.notify(&MainMapModel::MAIN_MAP_GL_TOOL_CHANGED);
    return HANDLED;
}

int MouseControllerToolController::mouseMove(int x, int y, bool) {
    return tool.hit(x, y, true) >= 0 ? HANDLED : NOT_HANDLED;
}

int MouseControllerToolController::mouseRightDown(int, int, bool) {
    return NOT_HANDLED;
}

int MouseControllerToolController::mouseUp(int, int, bool) {
    return NOT_HANDLED;
}

int MouseControllerToolController::mouseWheel(int, int, bool, int) {
    return NOT_HANDLED;
}

std::string MouseControllerToolController::getToolTipText(int x, int y) {
    return tool.getToolTipText(tool.hit(x, y, true));
}

wxCursor const& MouseControllerToolController::getCursor() const {
    return *CursorManager::getCursorManager()->cursors[CURSOR_DEFAULT];
}

/*
 * Turns presses on the move pad's arrows into fixed pans of the shared map context. Every answer
 * comes from the pad's hit test. The controller never captures the mouse, so releases, right
 * clicks and wheel turns pass on to other controllers.
 */
#include "app/MapMoveGlToolController.h"

#include "app/MapMoveGlTool.h"
#include "core/Texts.h"
#include "dialogs/CursorManager.h"
#include "render/MapModel.h"

namespace {
const int STEP = 30;  // pixels per click
}  // namespace

int MapMoveGlToolController::mouseLeftDown(int x, int y, bool) {
    // Indexed by the Arrow values DOWN, LEFT, UP, RIGHT (0 to 3); a LEFT press translates by (-30,
    // 0).
    static const PixelVector MOVES[4] = {{0, -STEP}, {-STEP, 0}, {0, STEP}, {STEP, 0}};
    int arrow = tool.hit(x, y);
    if (arrow == MapMoveGlTool::NONE) {
        return NOT_HANDLED;
    }
    model.ctx.translate(MOVES[arrow]);
    // Observers of the model learn of the new view position from this notification.
    model.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    return HANDLED;
}

int MapMoveGlToolController::mouseMove(int x, int y, bool) {
    return tool.hit(x, y) != MapMoveGlTool::NONE ? HANDLED : NOT_HANDLED;
}

int MapMoveGlToolController::mouseRightDown(int, int, bool) {
    return NOT_HANDLED;
}

int MapMoveGlToolController::mouseUp(int, int, bool) {
    return NOT_HANDLED;
}

int MapMoveGlToolController::mouseWheel(int, int, bool, int) {
    return NOT_HANDLED;
}

std::string MapMoveGlToolController::getToolTipText(int x, int y) {
    switch (tool.hit(x, y)) {
    case MapMoveGlTool::DOWN:
        return MOVE_DOWNWARD_TOOLTIP_TEXT;
    case MapMoveGlTool::LEFT:
        return MOVE_LEFTWARD_TOOLTIP_TEXT;
    case MapMoveGlTool::UP:
        return MOVE_UPWARD_TOOLTIP_TEXT;
    case MapMoveGlTool::RIGHT:
        return MOVE_RIGHTWARD_TOOLTIP_TEXT;
    default:
        return std::string();
    }
}

wxCursor const& MapMoveGlToolController::getCursor() const {
    return *CursorManager::getCursorManager()->cursors[CURSOR_DEFAULT];
}

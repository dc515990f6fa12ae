/*
 * Runs the slider's press-to-release cycle: a left press on any slider part captures the mouse and
 * records the part, moves drag only a pressed knob, and the release acts on the recorded part and
 * then releases the capture.
 */
#include "app/ZoomGlToolController.h"

#include "app/ZoomGlTool.h"
#include "core/Texts.h"
#include "dialogs/CursorManager.h"
#include "render/MapModel.h"

int ZoomGlToolController::mouseLeftDown(int x, int y, bool controlDown) {
    int part = tool.hit(x, y);
    // A press with control down, or off the slider, is not handled.
    if (controlDown || part == ZoomGlTool::NOTHING) {
        return NOT_HANDLED;
    }
    if (part == ZoomGlTool::KNOB) {
        tool.beginMoveDrag(PixelVector(x, y));
    }
    pressedPart = part;
    return CAPTURE;
}

int ZoomGlToolController::mouseMove(int x, int y, bool) {
    if (pressedPart == ZoomGlTool::KNOB) {
        tool.moveDrag(PixelVector(x, y));
        return HANDLED;
    }
    // Without a knob drag, hovering over any part is still reported as handled.
    return tool.hit(x, y) != ZoomGlTool::NOTHING ? HANDLED : NOT_HANDLED;
}

int ZoomGlToolController::mouseUp(int x, int y, bool) {
    if (pressedPart == ZoomGlTool::NOTHING) {
        return NOT_HANDLED;
    }
    int part = tool.hit(x, y);
    PixelVector p(x, y);
    double level = model.ctx.getZoomLevel();
    // The bar and the buttons act only if released over the part pressed, so sliding off cancels;
    // the knob drag ends wherever the release lands.
    switch (pressedPart) {
    case ZoomGlTool::KNOB:
        tool.endMoveDrag(&p);
        break;
    case ZoomGlTool::BAR:
        if (part == ZoomGlTool::BAR) {
            tool.setZoomCursor(p);
        }
        break;
    case ZoomGlTool::PLUS:
        if (part == ZoomGlTool::PLUS) {
            // Plus lowers the level, zooming in towards 0; minus raises it towards 1.
            tool.changeZoomLevel(level - ZoomGlTool::ZOOM_STEP);
        }
        break;
    case ZoomGlTool::MINUS:
        if (part == ZoomGlTool::MINUS) {
            tool.changeZoomLevel(level + ZoomGlTool::ZOOM_STEP);
        }
        break;
    }
    // Cleared so that a later release without a press is not handled.
    pressedPart = ZoomGlTool::NOTHING;
    return RELEASE;
}

int ZoomGlToolController::mouseRightDown(int, int, bool) {
    return NOT_HANDLED;
}

int ZoomGlToolController::mouseWheel(int, int, bool, int) {
    return NOT_HANDLED;
}

std::string ZoomGlToolController::getToolTipText(int x, int y) {
    switch (tool.hit(x, y)) {
    case ZoomGlTool::BAR:
        return ZOOM_GENERAL_TOOLTIP_TEXT;
    case ZoomGlTool::KNOB:
        return ZOOM_CURSOR_TOOLTIP_TEXT;
    case ZoomGlTool::MINUS:
        return ZOOM_MINUS_TOOLTIP_TEXT;
    case ZoomGlTool::PLUS:
        return ZOOM_PLUS_TOOLTIP_TEXT;
    default:
        return std::string();
    }
}

wxCursor const& ZoomGlToolController::getCursor() const {
    return *CursorManager::getCursorManager()->cursors[CURSOR_DEFAULT];
}

/*
 * Turns mouse events on the minimap into view moves and century changes. A left press on the
 * overview or on a neighbour image captures the mouse, keeping the part in pressedPart and the
 * pixel in pressPosition. Moves drag the view rectangle while it is captured. The release picks
 * the action, then resets pressedPart to NOTHING and releases.
 */
#include "app/MiniMapGlToolController.h"

#include "app/MiniMapGlTool.h"
#include "core/Texts.h"
#include "dialogs/CursorManager.h"
#include "render/MapModel.h"

namespace {
bool overOverview(int part) {
    return part == MiniMapGlTool::OVERVIEW || part == MiniMapGlTool::VIEW_RECTANGLE;
}
}  // namespace

int MiniMapGlToolController::mouseLeftDown(int x, int y, bool controlDown) {
    int part = tool.hit(x, y);
    // A control press on the overview passes on to other controllers; presses on a neighbour are
    // captured either way.
    if (overOverview(part) && !controlDown) {
        pressPosition = PixelVector(x, y);
        if (part == MiniMapGlTool::VIEW_RECTANGLE) {
            tool.beginMoveDrag(pressPosition);
        }
        pressedPart = part;
        return CAPTURE;
    }
    if (part >= MiniMapGlTool::EARLIER) {
        pressedPart = part;
        return CAPTURE;
    }
    return NOT_HANDLED;
}

int MiniMapGlToolController::mouseMove(int x, int y, bool) {
    int part = tool.hit(x, y);
    // Steps the drag only while the pointer is over the overview; outside it the view stays put
    // but the capture continues.
    if (pressedPart == MiniMapGlTool::VIEW_RECTANGLE && overOverview(part)) {
        tool.moveDrag(PixelVector(x, y));
        return HANDLED;
    }
    return part != MiniMapGlTool::NOTHING ? HANDLED : NOT_HANDLED;
}

int MiniMapGlToolController::mouseUp(int x, int y, bool) {
    if (pressedPart == MiniMapGlTool::NOTHING) {
        return NOT_HANDLED;
    }
    int part = tool.hit(x, y);
    PixelVector p(x, y);
    // LATER is tested first because its values also pass the EARLIER test; part 21 is two steps
    // ahead, so the year moves by 200. A release on another slot changes nothing.
    if (pressedPart >= MiniMapGlTool::LATER) {
        if (part == pressedPart) {
            model.setYear(model.year + 100 * (part - (MiniMapGlTool::LATER - 1)));
        }
    } else if (pressedPart >= MiniMapGlTool::EARLIER) {
        if (part == pressedPart) {
            model.setYear(model.year - 100 * (part - (MiniMapGlTool::EARLIER - 1)));
        }
    } else if (overOverview(part) && x == pressPosition.x && y == pressPosition.y) {
        if (pressedPart == MiniMapGlTool::VIEW_RECTANGLE) {
            tool.endMoveDrag(nullptr);
        }
        tool.centerView(p);
    } else if (part == MiniMapGlTool::VIEW_RECTANGLE) {
        // Without a drag (the press was beside the rectangle) this reports the misuse.
        tool.endMoveDrag(&p);
    } else if (tool.isDragging()) {
        tool.endMoveDrag(nullptr);
    }
    pressedPart = MiniMapGlTool::NOTHING;
    return RELEASE;
}

int MiniMapGlToolController::mouseRightDown(int, int, bool) {
    return NOT_HANDLED;
}

int MiniMapGlToolController::mouseWheel(int, int, bool, int) {
    return NOT_HANDLED;
}

std::string MiniMapGlToolController::getToolTipText(int x, int y) {
    int part = tool.hit(x, y);
    if (overOverview(part)) {
        return MINIMAP_MAIN_TOOLTIP_TEXT;
    }
    // The ranges nest, so LATER must be checked before EARLIER.
    if (part >= MiniMapGlTool::LATER) {
        return MINIMAP_NEXT_TOOLTIP_TEXT;
    }
    if (part >= MiniMapGlTool::EARLIER) {
        return MINIMAP_PREVIOUS_TOOLTIP_TEXT;
    }
    return std::string();
}

wxCursor const& MiniMapGlToolController::getCursor() const {
    return *CursorManager::getCursorManager()->cursors[CURSOR_DEFAULT];
}

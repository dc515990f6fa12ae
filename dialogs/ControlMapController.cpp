/*
 * Turns overview mouse events into move and edge-resize drags on the ControlMapModel and into
 * hover cursors, and applies typed zoom and pixel-size values to the editor MapModel.
 * mouseLeftDown chooses a drag from the hit code, mouseMove steps it and mouseUp ends it;
 * dragState links the three by holding IDLE, MOVING or the negated edge code.
 */
#include "dialogs/ControlMapController.h"

#include <algorithm>
#include <limits>

#include <wx/cursor.h>
#include <wx/string.h>

#include "dialogs/ControlMapModel.h"
#include "dialogs/CursorManager.h"
#include "render/MapModel.h"

namespace {
wxCursor* managedCursor(OrvantisCursor slot) {
    return CursorManager::getCursorManager()->cursors[slot];
}

// Upper and lower edges share the vertical resize cursor, left and right the horizontal one;
// HIT_NONE and unknown codes give wxNullCursor's address with const cast away.
wxCursor* hoverCursor(int code) {
    switch (code) {
    case ControlMapModel::HIT_INSIDE:
        return managedCursor(CURSOR_MOVE);
    case ControlMapModel::HIT_UPPER:
    case ControlMapModel::HIT_LOWER:
        return managedCursor(CURSOR_RESIZE_NS);
    case ControlMapModel::HIT_LEFT:
    case ControlMapModel::HIT_RIGHT:
        return managedCursor(CURSOR_RESIZE_WE);
    default:
        return const_cast<wxCursor*>(&wxNullCursor);
    }
}
}  // namespace

ControlMapController::ControlMapController(ControlMapModel& controlMapModel, bool derivedPixelSize)
    : controlMapModel(controlMapModel), dragState(IDLE), derivedPixelSize(derivedPixelSize) {}

void ControlMapController::mouseLeftDown(int x, int y, bool controlDown) {
    // A press during a drag, or with Ctrl held, starts nothing, so one drag is never begun over
    // another.
    if (dragState != IDLE || controlDown) {
        return;
    }
    PixelVector p(x, y);
    int code = controlMapModel.hit(p);
    if (code == ControlMapModel::HIT_INSIDE) {
        controlMapModel.beginMoveDrag(p);
        dragState = MOVING;
    } else if (code != ControlMapModel::HIT_NONE) {
        controlMapModel.beginSizeDrag(p, code);
        // Negating keeps edges apart from MOVING (-1): HIT_UPPER 2 becomes -2 and HIT_LOWER 5
        // becomes -5, and mouseMove negates the value back for the cursor.
        dragState = -code;
    }
}

wxCursor* ControlMapController::mouseMove(int x, int y, bool) {
    PixelVector p(x, y);
    if (dragState == MOVING) {
        controlMapModel.moveDrag(p);
        return managedCursor(CURSOR_MOVE);
    }
    if (dragState != IDLE) {
        controlMapModel.sizeDrag(p);
        return hoverCursor(-dragState);
    }
    return hoverCursor(controlMapModel.hit(p));
}

void ControlMapController::mouseUp(int x, int y, bool) {
    if (dragState == IDLE) {
        return;
    }
    PixelVector p(x, y);
    if (dragState == MOVING) {
        controlMapModel.endMoveDrag(p);
    } else {
        controlMapModel.endSizeDrag(p);
    }
    dragState = IDLE;
}

void ControlMapController::setZoomLevelText(ZoomUnit unit, int value) {
    // Only the creation window with a units-per-pixel value acts; zoom levels and the fixed-size
    // mode change nothing here.
    if (!derivedPixelSize || unit != ZOOM_UNIT_UPP) {
        return;
    }
    MapModel& model = controlMapModel.mapModel;
    model.ctx.setZoomUpp(double(value), false);
    // Size is notified as well because in this mode the image size follows from the new zoom.
    model.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    model.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
}

void ControlMapController::setPixelSizeText(bool width, wxString text) {
    long value = 0;
    if (!text.ToLong(&value, 10)) {
        return;
    }
    MapModel& model = controlMapModel.mapModel;
    RenderingContext& ctx = model.ctx;
    // Values beyond int would wrap; the context clamps the rest.
    long const low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    int v = int(std::min(std::max(value, low), high));
    if (width) {
        ctx.setDeviceSize(v, ctx.deviceHeight);
    } else {
        ctx.setDeviceSize(ctx.deviceWidth, v);
    }
    model.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
}

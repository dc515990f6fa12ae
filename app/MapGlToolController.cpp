/*
 * Base defaults: double clicks go unhandled, and the cursor is the null one.
 */
#include "app/MapGlToolController.h"

#include <wx/cursor.h>

int MapGlToolController::mouseLeftDClick(int, int, bool) {
    return NOT_HANDLED;
}

wxCursor const& MapGlToolController::getCursor() const {
    return wxNullCursor;
}

/*
 * Routes the main map's mouse, wheel, key and size events. Button and wheel events go to the
 * registered tool controllers from the last registered to the first, and stop at the first one
 * that does not answer NOT_HANDLED. Moves reach every controller. capturedIndex holds the
 * controller that answered CAPTURE: that controller alone gets events until it answers RELEASE, or
 * until a new press or endCapture sends it a release at pointerX, pointerY. Every mouse event also
 * clears the view's quick selection. Keys pan the map, change its year or flip layer groups
 * directly on the map model.
 */
#include "app/MainMapController.h"

#include <wx/cursor.h>
#include <wx/defs.h>

#include "mainmodel/MainMapModel.h"
#include "app/MainMapView.h"
#include "app/MapGlToolController.h"
#include "render/MapModel.h"

namespace {
const int KEY_STEP = 30;  // pixels per arrow key
// The M key flips these flags together, each one on its own.
const OrvantisLayer MOUNTAIN_CONTOURS[] = {LAYER_MOUNTAINS_CONTOUR_200, LAYER_MOUNTAINS_CONTOUR_500,
                                           LAYER_MOUNTAINS_CONTOUR_1000, LAYER_MOUNTAINS_CONTOUR_2000,
                                           LAYER_MOUNTAINS_CONTOUR_3500};
const OrvantisLayer YEAR_RIVERS[] = {LAYER_SMALL_RIVERS, LAYER_BIG_RIVERS};
}  // namespace

// A value of -1 in capturedIndex and in the positions means no capture and no mouse event yet.
MainMapController::MainMapController(MainMapModel& model, MainMapView& view)
    : capturedIndex(-1), lastMouseX(-1), lastMouseY(-1), model(model), view(view), pointerX(-1), pointerY(-1) {}

void MainMapController::registerController(MapGlToolController* controller) {
    controllers.push_back(controller);
}

// Calls the controller's handler for the button; a value outside the switch falls through to
// NOT_HANDLED.
int MainMapController::deliver(MapGlToolController& controller, Button button, int x, int y, bool controlDown) {
    switch (button) {
    case LEFT_DOWN:
        return controller.mouseLeftDown(x, y, controlDown);
    case RIGHT_DOWN:
        return controller.mouseRightDown(x, y, controlDown);
    case LEFT_DCLICK:
        return controller.mouseLeftDClick(x, y, controlDown);
    case UP:
        return controller.mouseUp(x, y, controlDown);
    }
    return MapGlToolController::NOT_HANDLED;
}

// Nothing happens without a capture. The index is cleared before the release is delivered, so the
// capture ends whatever the controller answers, and the release carries no Control state.
void MainMapController::endCapture() {
    if (capturedIndex < 0) {
        return;
    }
    MapGlToolController* captured = controllers[std::size_t(capturedIndex)];
    capturedIndex = -1;
    captured->mouseUp(pointerX, pointerY, false);
}

// The four button handlers share this path. A press (anything but UP) during a capture closes that
// capture first, so the press is then routed like any other.
int MainMapController::dispatch(Button button, int x, int y, bool controlDown) {
    view.noQuickSelection();
    if (button != UP && capturedIndex >= 0) {
        // A press during a capture: its release was lost.
        endCapture();
    }
    pointerX = x;
    pointerY = y;
    // The captured controller answers alone and its result is returned unchanged; only RELEASE
    // frees the capture.
    if (capturedIndex >= 0) {
        int result = deliver(*controllers[std::size_t(capturedIndex)], button, x, y, controlDown);
        if (result == MapGlToolController::RELEASE) {
            capturedIndex = -1;
        }
        return result;
    }
    // The highest index is asked first. With A, B and C registered in that order, C is asked
    // first, and A is reached only if C and B both answer NOT_HANDLED.
    for (int i = int(controllers.size()) - 1; i >= 0; --i) {
        int result = deliver(*controllers[std::size_t(i)], button, x, y, controlDown);
        if (result != MapGlToolController::NOT_HANDLED) {
            if (result == MapGlToolController::CAPTURE) {
                capturedIndex = i;
            }
            return result;
        }
    }
    return MapGlToolController::NOT_HANDLED;
}

int MainMapController::mouseLeftDown(int x, int y, bool controlDown) {
    return dispatch(LEFT_DOWN, x, y, controlDown);
}

int MainMapController::mouseRightDown(int x, int y, bool controlDown) {
    return dispatch(RIGHT_DOWN, x, y, controlDown);
}

int MainMapController::mouseLeftDClick(int x, int y, bool controlDown) {
    return dispatch(LEFT_DCLICK, x, y, controlDown);
}

int MainMapController::mouseUp(int x, int y, bool controlDown) {
    return dispatch(UP, x, y, controlDown);
}

// Routes like dispatch, but a wheel turn during a capture does not end it.
int MainMapController::mouseWheel(int x, int y, bool controlDown, int rotation) {
    view.noQuickSelection();
    pointerX = x;
    pointerY = y;
    if (capturedIndex >= 0) {
        int result = controllers[std::size_t(capturedIndex)]->mouseWheel(x, y, controlDown, rotation);
        if (result == MapGlToolController::RELEASE) {
            capturedIndex = -1;
        }
        return result;
    }
    for (int i = int(controllers.size()) - 1; i >= 0; --i) {
        int result = controllers[std::size_t(i)]->mouseWheel(x, y, controlDown, rotation);
        if (result != MapGlToolController::NOT_HANDLED) {
            if (result == MapGlToolController::CAPTURE) {
                capturedIndex = i;
            }
            return result;
        }
    }
    return MapGlToolController::NOT_HANDLED;
}

// The view draws its quick-selection box at lastMouseX and lastMouseY.
wxCursor const& MainMapController::mouseMove(int x, int y, bool controlDown) {
    lastMouseX = x;
    lastMouseY = y;
    pointerX = x;
    pointerY = y;
    view.noQuickSelection();
    if (capturedIndex >= 0) {
        MapGlToolController* captured = controllers[std::size_t(capturedIndex)];
        captured->mouseMove(x, y, controlDown);
        return captured->getCursor();
    }
    MapGlToolController const* over = nullptr;
    // The loop never stops early, so every controller sees the move. The cursor comes from the
    // first controller asked, highest index first, that did not answer NOT_HANDLED. The capture
    // goes to the last one asked that answered CAPTURE, which is the lowest such index.
    for (int i = int(controllers.size()) - 1; i >= 0; --i) {
        int result = controllers[std::size_t(i)]->mouseMove(x, y, controlDown);
        if (result != MapGlToolController::NOT_HANDLED && !over) {
            over = controllers[std::size_t(i)];
        }
        if (result == MapGlToolController::CAPTURE) {
            capturedIndex = i;
        }
    }
    return over ? over->getCursor() : wxNullCursor;
}

// Arrow keys translate the rendering context by KEY_STEP pixels and announce a position change.
// Keypad plus and minus step the year. M and R flip layer groups and announce a style change.
// Other keys do nothing.
void MainMapController::keyDown(int keyCode) {
    MapModel& map = model.mapModel;
    auto pan = [&map](int dx, int dy) {
        map.ctx.translate(PixelVector(dx, dy));
        map.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    };
    auto toggle = [&map](OrvantisLayer const* layers, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // Each flag is inverted on its own, so a mixed group stays mixed. For example, with
            // the 200 contour shown and the 500 contour hidden, M hides the first and shows the
            // second.
            map.layerFlags[layers[i]] = !map.layerFlags[layers[i]];
        }
        map.notify(&MapModel::MAP_STYLE_CHANGED);
    };
    switch (keyCode) {
    case WXK_LEFT:
        pan(-KEY_STEP, 0);
        break;
    case WXK_UP:
        pan(0, KEY_STEP);
        break;
    case WXK_RIGHT:
        pan(KEY_STEP, 0);
        break;
    case WXK_DOWN:
        pan(0, -KEY_STEP);
        break;
    case WXK_NUMPAD_ADD:
        map.setNextYear();
        break;
    case WXK_NUMPAD_SUBTRACT:
        map.setPreviousYear();
        break;
    case 'M':
        toggle(MOUNTAIN_CONTOURS, sizeof MOUNTAIN_CONTOURS / sizeof MOUNTAIN_CONTOURS[0]);
        break;
    case 'R':
        toggle(YEAR_RIVERS, sizeof YEAR_RIVERS / sizeof YEAR_RIVERS[0]);
        break;
    default:
        break;
    }
}

void MainMapController::sizeChanged(int width, int height) {
    model.mapModel.ctx.setDeviceSize(width, height);
    model.mapModel.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
}

std::string MainMapController::getToolsToolTipText(int x, int y) {
    // The reverse order matches the order in which dispatch asks the controllers.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        std::string text = (*it)->getToolTipText(x, y);
        if (!text.empty()) {
            return text;
        }
    }
    return std::string();
}

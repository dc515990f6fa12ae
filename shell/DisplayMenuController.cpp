/*
 * Each command either goes to a MapModel setter (display layers, label layers) or compares the one
 * field it targets and, only when the value differs, writes it and notifies a single aspect. The
 * mountain style and the font size both notify MAP_STYLE_CHANGED, while the dependencies mode
 * notifies its own aspect.
 */
#include "shell/DisplayMenuController.h"

#include "render/MapModel.h"

void DisplayMenuController::changeLayerVisibility(DisplayLayer layer, bool visible) {
    model.setDisplayLayerVisible(layer, visible);
}

void DisplayMenuController::changeLabelizedObject(LabelsDisplayLayer layer, bool visible) {
    model.setLabelsDisplayLayerVisible(layer, visible);
}

void DisplayMenuController::changeMountainsStyle(bool shaded) {
    if (model.mountainsShaded != shaded) {
        model.mountainsShaded = shaded;
        model.notify(&MapModel::MAP_STYLE_CHANGED);
    }
}

void DisplayMenuController::changeDependenciesMode(bool on) {
    if (model.dependenciesMode != on) {
        model.dependenciesMode = on;
        model.notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    }
}

void DisplayMenuController::changeFontSizeModeMode(FontSizeMode mode) {
    if (model.fontSizeMode != mode) {
        model.fontSizeMode = mode;
        model.notify(&MapModel::MAP_STYLE_CHANGED);
    }
}

#pragma once

#include "core/OrvantisLayer.h"

class MapModel;

// Turns the Display menu's commands into changes of the map model; a change
// to the value the model already holds notifies nothing.
class DisplayMenuController {
public:
    explicit DisplayMenuController(MapModel& model) : model(model) {}

    void changeLayerVisibility(DisplayLayer layer, bool visible);
    void changeLabelizedObject(LabelsDisplayLayer layer, bool visible);
    void changeMountainsStyle(bool shaded);
    void changeDependenciesMode(bool on);
    void changeFontSizeModeMode(FontSizeMode mode);

private:
    MapModel& model;  // borrowed
};

#pragma once

class MapModel;

// Turns a chosen century into a change of the map model.
class YearsMenuController {
public:
    explicit YearsMenuController(MapModel& model) : model(model) {}

    void changeYear(int year);

private:
    MapModel& model;  // borrowed
};

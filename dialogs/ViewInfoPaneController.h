#pragma once

#include <string>

class MainMapModel;

// The link from the view chooser to the main map: makes the automatic view or
// a custom view current there. GUI thread only.
class ViewInfoPaneController {
public:
    // model is borrowed and must outlive the controller.
    explicit ViewInfoPaneController(MainMapModel& model) : mainModel(model) {}

    void selectAutomaticView();
    // name is taken by value: the caller's string may be freed by the change
    // of view this call announces.
    void selectCustomView(std::string name);

    MainMapModel& mainModel;
};

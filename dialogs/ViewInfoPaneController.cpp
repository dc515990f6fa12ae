/*
 * Passes the chooser's choice to the main map model; null selects the automatic view.
 */
#include "dialogs/ViewInfoPaneController.h"

#include "mainmodel/MainMapModel.h"

void ViewInfoPaneController::selectAutomaticView() {
    mainModel.selectView(nullptr);
}

void ViewInfoPaneController::selectCustomView(std::string name) {
    mainModel.selectView(&name);
}

#include "dialogs/ViewInfoPaneController.h"

#include "app/MainMapModel.h"

void ViewInfoPaneController::selectAutomaticView() {
    mainModel.selectView(nullptr);
}

void ViewInfoPaneController::selectCustomView(std::string name) {
    mainModel.selectView(&name);
}

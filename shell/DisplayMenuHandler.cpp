#include "shell/DisplayMenuHandler.h"

#include "shell/DisplayMenu.h"
#include "shell/DisplayMenuController.h"
#include "shell/ShellIds.h"

// After each command the marks are set from the model again: a command that
// changes nothing (or that the model adjusts) sends no notification, and the
// toolkit has already toggled the chosen item.

void DisplayMenuHandler::onChangeDisplayLayer(wxCommandEvent& event) {
    controller->changeLayerVisibility(DisplayLayer(event.GetId() - ORVANTIS_MENU_DISPLAY_LAYER_ID), event.IsChecked());
    menu->checkModelState();
}

void DisplayMenuHandler::onChangeLabelizedObject(wxCommandEvent& event) {
    controller->changeLabelizedObject(LabelsDisplayLayer(event.GetId() - ORVANTIS_MENU_LABELIZED_OBJECT_ID),
                                      event.IsChecked());
    menu->checkModelState();
}

void DisplayMenuHandler::onChangeMountainsStyle(wxCommandEvent& event) {
    if (event.IsChecked()) {
        controller->changeMountainsStyle(event.GetId() == ORVANTIS_MENU_MOUNTAINS_SHADED_ID);
    }
    menu->checkModelState();
}

void DisplayMenuHandler::onChangeDependenciesMode(wxCommandEvent& event) {
    controller->changeDependenciesMode(event.IsChecked());
    menu->checkModelState();
}

void DisplayMenuHandler::onChangeFontSizeMode(wxCommandEvent& event) {
    controller->changeFontSizeModeMode(FontSizeMode(event.GetId() - ORVANTIS_MENU_FONT_SIZE_ID));
    menu->checkModelState();
}

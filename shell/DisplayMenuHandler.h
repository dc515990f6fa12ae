#pragma once

#include <wx/event.h>

class DisplayMenu;
class DisplayMenuController;

// Pushed on the main frame by the Display menu; the ids are connected by the menu.
class DisplayMenuHandler : public wxEvtHandler {
public:
    // Both borrowed: the menu owns the controller and deletes this handler.
    DisplayMenuHandler(DisplayMenuController* controller, DisplayMenu* menu) : controller(controller), menu(menu) {}

    virtual void onChangeDisplayLayer(wxCommandEvent& event);
    virtual void onChangeLabelizedObject(wxCommandEvent& event);
    virtual void onChangeMountainsStyle(wxCommandEvent& event);
    virtual void onChangeDependenciesMode(wxCommandEvent& event);
    virtual void onChangeFontSizeMode(wxCommandEvent& event);

private:
    DisplayMenuController* controller;
    DisplayMenu* menu;
};

#pragma once

#include <wx/event.h>

class YearsMenu;
class YearsMenuController;

// Pushed on the main frame by the Years menu: the 21 century commands.
class YearsMenuHandler : public wxEvtHandler {
public:
    // Both borrowed: the menu owns the controller and deletes this handler.
    YearsMenuHandler(YearsMenuController* controller, YearsMenu* menu) : controller(controller), menu(menu) {}

    virtual void onChangeYear(wxCommandEvent& event);

private:
    YearsMenuController* controller;
    YearsMenu* menu;

    wxDECLARE_EVENT_TABLE();
};

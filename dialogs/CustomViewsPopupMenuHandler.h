#pragma once

#include <wx/event.h>

class OverlayViewModel;

// Carries out the custom-view menu's commands on the main map's custom-view
// model: "Rename" through a text prompt, "Delete" at once without asking; a
// refused change is reported with wxLogError. The view's name is copied
// before the prompt or the model runs, since the list that owns the menu's
// name frees it when it refills on the model's notification. Pushed on the
// main frame for the whole run. A command whose event object is not a
// CustomViewsPopupMenu is passed on untouched.
class CustomViewsPopupMenuHandler : public wxEvtHandler {
public:
    explicit CustomViewsPopupMenuHandler(OverlayViewModel& model);

    void onRename(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);

    OverlayViewModel& model;  // borrowed: owned by the main map's interaction model

private:
    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include <wx/event.h>

class CustomSites;

// Carries out the bookmark menu's commands on the bookmark store: "Modify"
// through the bookmark dialog, "Delete" at once without asking, "Copy on
// current map" as a new bookmark of the century and view the menu was opened
// for. Pushed on the main frame for the whole run. A command whose event
// object is not a CustomSitesPopupMenu is passed on untouched.
class CustomSitesPopupMenuHandler : public wxEvtHandler {
public:
    explicit CustomSitesPopupMenuHandler(CustomSites& sites);

    void onModify(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onCopyToCurrent(wxCommandEvent& event);

    CustomSites& sites;  // borrowed: the application's bookmark store

private:
    wxDECLARE_EVENT_TABLE();
};

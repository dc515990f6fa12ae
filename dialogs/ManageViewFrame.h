#pragma once

#include <map>
#include <string>

#include <wx/frame.h>

#include "core/OrvantisRGBColor.h"

class CustomSites;
class LabelizedView;
class MainMapModel;
class ViewListBox;

const int ORVANTIS_MANAGE_VIEW_FRAME_ID = 11019;

// The custom-view manager: the list of the main map's custom views and the
// buttons that print one view, export one view as an image, save the selected
// views to a custom-view file, load views from one, and close the window.
// Print and export render the view's century, area, zoom and labels on a copy
// of the main map model, so the main map never changes.
//
// Closing only hides the window (a close that cannot be vetoed destroys it);
// the list stays up to date while hidden. Command events from the list's
// context menu are passed on to the parent frame, where their handler is.
//
// Failure policy: what the user must correct (no view or several selected, a
// view that is not labelled yet or too big to render, a file that cannot be
// read or written) is a message box, and the window stays as it was.
class ManageViewFrame : public wxFrame {
public:
    // Largest image side, exclusive: the limit the creation window puts on new views.
    static const int MAX_IMAGE_SIDE = 7000;

    ManageViewFrame(wxFrame* parent, int id, wxString title, wxPoint const& pos, wxSize const& size, long style,
                    MainMapModel& model, CustomSites& sites, std::map<int, OrvantisRGBColor>& colours);

    void onBitmapExport(wxCommandEvent& event);
    void onPrint(wxCommandEvent& event);
    void onExport(wxCommandEvent& event);
    void onImport(wxCommandEvent& event);
    void onCloseButton(wxCommandEvent& event);
    void onExit(wxCloseEvent& event);

    MainMapModel& mainModel;                          // borrowed
    CustomSites& sites;                               // borrowed
    ViewListBox* viewList;                            // child window of the frame's panel
    std::map<int, OrvantisRGBColor>& entityColours;   // borrowed: owned by the application

private:
    // The one selected view's name, copied; false after telling the user
    // when none or several are selected.
    bool singleSelection(wxString const& noneText, wxString const& manyText, std::string& name) const;
    // The labelled view to render, or null after telling the user why there
    // is none that can be rendered.
    LabelizedView const* renderableView(std::string const& name) const;
    void hide();

    wxDECLARE_EVENT_TABLE();
};

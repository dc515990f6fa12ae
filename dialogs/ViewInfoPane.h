#pragma once

#include <wx/panel.h>

#include "data/Observer.h"
#include "dialogs/ViewInfoPaneController.h"

class MainMapModel;
class ViewComboBox;
class wxStaticText;

const int ORVANTIS_CUSTOMIZE_VIEW_ID = 11006;

// The bar above the map showing which label view the main map shows: "Current
// view:", the view chooser and the "Customize view" button, whose click goes
// up the window chain to the main frame. The chooser is rebuilt whenever the
// main map's model passes on a change of the overlay view or of the year, so it
// follows the current view whoever changes it. GUI thread only.
class ViewInfoPane : public wxPanel, public Observer {
public:
    // model is borrowed and must outlive the pane.
    ViewInfoPane(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style, MainMapModel& model);

    void update(Observable* source, ChangedAspect const* aspect) override;

    MainMapModel& mainModel;
    ViewInfoPaneController controller;
    wxStaticText* label;     // child window
    ViewComboBox* comboBox;  // child window
};

/*
 * Builds the view bar's row of label, chooser and button, and rebuilds the chooser's entries when
 * the main map model reports a new overlay view or a new year. The controller is built from the
 * same model and handed to the chooser, which calls it to change the current view.
 */
#include "dialogs/ViewInfoPane.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "mainmodel/MainMapModel.h"
#include "dialogs/ViewComboBox.h"
#include "render/MapModel.h"
#include "views/OverlayViewModel.h"

ViewInfoPane::ViewInfoPane(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                           MainMapModel& model)
    : wxPanel(parent, id, pos, size, style, "panel"), mainModel(model), controller(model) {
    label = new wxStaticText(this, id, wxGetTranslation("Current view:"), wxDefaultPosition, wxDefaultSize, 0);
    // The controller member is initialised before this body runs, so the chooser gets a ready
    // reference; only the height of 20 is fixed, the width is left to the sizer.
    comboBox = new ViewComboBox(this, ORVANTIS_VIEW_COMBO_ID, wxPoint(0, 0), wxSize(-1, 20), model, controller);
    comboBox->SetToolTip(
        wxGetTranslation("Choose which view to display between your custom views and the automatic view"));
    wxButton* customize = new wxButton(this, ORVANTIS_CUSTOMIZE_VIEW_ID, wxGetTranslation("Customize view"),
                                       wxDefaultPosition, wxDefaultSize, 0);
    customize->SetToolTip(
        wxGetTranslation("Create a custom view of the desired area to arrange the labels as you want"));
    // Registered only once comboBox is set, since update dereferences it.
    observe(model);
    // Centred (the vertical part of wxALIGN_CENTER: the horizontal one is the
    // row's own direction); the chooser takes the width the others leave.
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    sizer->Add(comboBox, 20, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    sizer->Add(customize, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    SetSizer(sizer);
}

void ViewInfoPane::update(Observable*, ChangedAspect const* aspect) {
    // Aspects are compared by address, as each is a static object. Any other aspect, such as a
    // zoom change, leaves the chooser as it is.
    if (aspect == &OverlayViewModel::OVERLAY_VIEW_CHANGED || aspect == &MapModel::MAP_YEAR_CHANGED) {
        comboBox->resetValues();
    }
}

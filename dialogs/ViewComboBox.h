#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/combobox.h>

class MainMapModel;
class ViewInfoPaneController;

const int ORVANTIS_VIEW_COMBO_ID = 11531;

// The read-only list of the views the main map can show: "*automatic*" first,
// then every custom view in byte order of its name, written
// "name [year N]" (year 0 as 1); the current view is selected. Rebuilt in
// full by resetValues. Choosing an entry makes it current through the
// controller; no selection (-1) reads as the automatic view.
class ViewComboBox : public wxComboBox {
public:
    // model and controller are borrowed and must outlive the box.
    ViewComboBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, MainMapModel const& model,
                 ViewInfoPaneController& controller);

    void resetValues();
    void onSelect(wxCommandEvent& event);
    // The text of a custom view's entry.
    static wxString itemText(std::string const& name, int year);

    MainMapModel const& mainModel;
    ViewInfoPaneController& controller;
    // One copy of each listed view's name, in item order (item i >= 1 carries
    // the address of copy i - 1 as its client data); replaced at every rebuild.
    std::vector<std::unique_ptr<std::string>> clientNames;
};

/*
 * Fills the read-only combo from the view manager's existing view names, and each custom entry
 * carries an owned copy of its name as client data. A selection goes to the controller, either as
 * the automatic view or as the custom view named by that entry.
 */
#include "dialogs/ViewComboBox.h"

#include <set>

#include <wx/intl.h>

#include "mainmodel/MainMapModel.h"
#include "dialogs/ViewInfoPaneController.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

ViewComboBox::ViewComboBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size,
                           MainMapModel const& model, ViewInfoPaneController& controller)
    : wxComboBox(parent, id, wxEmptyString, pos, size, 0, nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox"),
      mainModel(model),
      controller(controller) {
    // Only selection events carrying this box's id reach onSelect.
    Bind(wxEVT_COMBOBOX, &ViewComboBox::onSelect, this, id);
    resetValues();
}

wxString ViewComboBox::itemText(std::string const& name, int year) {
    std::string text = name + " [" + std::string(wxGetTranslation("year").utf8_str()) + " " +
                       std::to_string(year == 0 ? 1 : year) + "]";
    return wxString::FromUTF8(text.c_str());
}

void ViewComboBox::resetValues() {
    Clear();
    // The owned names are freed only after Clear() has removed the items that point at them.
    clientNames.clear();
    // A copy: the set may change while the items are made.
    std::set<std::string> const names = mainModel.viewManager.getExistingViews();
    std::string const* current = mainModel.overlayViewModel.currentView;
    Append("*" + wxGetTranslation("automatic") + "*");
    // Stays 0, the automatic entry, when there is no current view or it is not in the set.
    int selected = 0;
    int item = 1;
    for (std::string const& name : names) {
        clientNames.push_back(std::make_unique<std::string>(name));
        Append(itemText(name, mainModel.viewManager.getViewYear(name)), clientNames.back().get());
        if (current && *current == name) {
            selected = item;
        }
        ++item;
    }
    SetSelection(selected);
}

void ViewComboBox::onSelect(wxCommandEvent&) {
    int item = GetSelection();
    // Item 0 and no selection (-1) both choose the automatic view.
    if (item <= 0) {
        controller.selectAutomaticView();
        return;
    }
    // Item i carries the address of clientNames[i - 1].
    if (auto const* name = static_cast<std::string const*>(GetClientData(unsigned(item)))) {
        // A copy: the change of view rebuilds this list and frees its names.
        controller.selectCustomView(*name);
    }
}

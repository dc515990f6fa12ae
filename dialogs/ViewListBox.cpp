/*
 * Keeps the list's items and their owned name copies in step with the custom-view manager, and
 * turns double clicks, the Delete key and right clicks into calls on the main map model or a popup
 * menu. resetValues is the one place that fills the list; it runs at construction and on each
 * overlay-view change.
 */
#include "dialogs/ViewListBox.h"

#include <set>

#include <wx/intl.h>
#include <wx/log.h>

#include "mainmodel/MainMapModel.h"
#include "dialogs/CustomViewsPopupMenu.h"
#include "dialogs/DialogLayouts.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

wxBEGIN_EVENT_TABLE(ViewListBox, wxListBox)
    EVT_KEY_DOWN(ViewListBox::OnKeyDown)
    EVT_LISTBOX_DCLICK(ORVANTIS_MANAGE_VIEW_LIST_ID, ViewListBox::onActivate)
    EVT_RIGHT_DOWN(ViewListBox::onRightClick)
wxEND_EVENT_TABLE()

ViewListBox::ViewListBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, MainMapModel& model)
    : wxListBox(parent, id, pos, size, 0, nullptr, wxLB_EXTENDED, wxDefaultValidator, "listBox"), mainModel(model) {
    // Filled before observing: the list starts with the views that exist now, and later changes
    // arrive through update.
    resetValues();
    observe(mainModel.overlayViewModel);
}

ViewListBox::~ViewListBox() {
    freeNames();
}

void ViewListBox::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &OverlayViewModel::OVERLAY_VIEW_CHANGED) {
        resetValues();
    }
}

void ViewListBox::freeNames() {
    for (std::string* name : clientNames) {
        delete name;
    }
    clientNames.clear();
}

void ViewListBox::resetValues() {
    // Items go first, so no item's client data points at a freed name between these two calls.
    Clear();
    freeNames();
    // A copy: the manager's set may change while the list is built.
    std::set<std::string> const names = mainModel.viewManager.getExistingViews();
    for (std::string const& name : names) {
        int year = mainModel.viewManager.getViewYear(name);
        // A year of 0 is shown as 1: a view "north" of year 0 reads "north [year 1]", of year 1850
        // "north [year 1850]".
        std::string text = name + " [year " + std::to_string(year == 0 ? 1 : year) + "]";
        clientNames.push_back(new std::string(name));
        Append(wxString::FromUTF8(text.c_str()), static_cast<void*>(clientNames.back()));
    }
}

std::vector<std::string> ViewListBox::selectedNames() const {
    wxArrayInt selections;
    GetSelections(selections);
    std::vector<std::string> names;
    for (int index : selections) {
        // Items without client data are skipped rather than read.
        if (auto const* name = static_cast<std::string const*>(GetClientData(index))) {
            names.push_back(*name);
        }
    }
    return names;
}

void ViewListBox::OnKeyDown(wxKeyEvent& event) {
    // Skip lets the list box keep its own handling of every other key.
    if (event.GetKeyCode() != WXK_DELETE) {
        event.Skip();
        return;
    }
    // Each deletion refills the list and frees the items' names.
    for (std::string const& name : selectedNames()) {
        if (!mainModel.overlayViewModel.deleteView(name)) {
            wxLogError("%s", _("An error occurred while deleting a custom view!"));
        }
    }
}

void ViewListBox::onActivate(wxCommandEvent& event) {
    auto const* clicked = static_cast<std::string const*>(event.GetClientData());
    if (!clicked) {
        return;
    }
    // Copied before selectView, since the change it announces may refill the list and free
    // *clicked.
    std::string const name = *clicked;
    mainModel.selectView(&name);
}

void ViewListBox::onRightClick(wxMouseEvent& event) {
    int item = HitTest(event.GetPosition());
    if (item == wxNOT_FOUND) {
        return;
    }
    // The selection is narrowed to the clicked item, so it matches the item the menu acts on.
    DeselectAll();
    SetSelection(item);
    auto const* name = static_cast<std::string const*>(GetClientData(item));
    if (!name) {
        return;
    }
    // The menu can live on the stack because showMenu returns only once it is closed.
    CustomViewsPopupMenu menu(*name);
    showMenu(menu);
}

void ViewListBox::showMenu(CustomViewsPopupMenu& menu) {
    PopupMenu(&menu);
}

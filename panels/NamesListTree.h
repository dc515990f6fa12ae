#pragma once

#include <vector>

#include <wx/treectrl.h>

#include "data/Observer.h"
#include "dialogs/DialogLayouts.h"
#include "panels/NamesListController.h"

class MapModel;
class NameTreeItem;
class NamesList;

// The tree of every distinct name of all centuries, in key order (accents and
// case aside). A name unfolds, on its first expansion, into one line per place
// that bears it; activating such a line shows that place on the map. Moving
// the selection (typing, arrows) never changes the map.
//
// The NamesList fills the tree once and is not kept: the names the items point
// to belong to it and must outlive the tree. GUI thread only.
class NamesListTree : public wxTreeCtrl, public Observer {
public:
    NamesListTree(wxWindow* parent, wxPoint const& pos, wxSize const& size, MapModel& model, NamesList& names);
    ~NamesListTree() override;

    int OnCompareItems(wxTreeItemId const& a, wxTreeItemId const& b) override;
    // The list is the same for every year and mode.
    void update(Observable*, ChangedAspect const*) override {}

    // Selects the first name, in key order, whose key begins with the key of
    // text; the first name for an empty key; leaves the selection alone when
    // no name begins with it.
    void selectFirstStartingWith(wxString const& text);

    MapModel& model;  // borrowed
    NamesListController controller;

private:
    struct TopItem {
        wxTreeItemId id;
        NameTreeItem const* data;  // owned by the control
    };

    void onSelect(wxTreeEvent& event);
    void onActivateItem(wxTreeEvent& event);
    void onExpandItem(wxTreeEvent& event);

    // The names in the control's order. The generic control finds an item's
    // next sibling by a search through its parent's children, which makes a
    // walk over 100,000 names quadratic; the names never change after filling.
    std::vector<TopItem> topItems;

    wxDECLARE_EVENT_TABLE();
};

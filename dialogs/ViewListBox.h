#pragma once

#include <string>
#include <vector>

#include <wx/listbox.h>

#include "data/Observer.h"

class CustomViewsPopupMenu;
class MainMapModel;

// The custom-view manager's list: one item per custom view of the main map,
// "name [year y]", in byte order of the names, several selectable. Rebuilt in
// full on every change of the custom-view model, shown or hidden, which
// clears the selection. Each item carries its own copy of the view's name.
//
// Double click makes the view current on the main map; the Delete key deletes
// the selected views; a right click on an item selects only that item and
// opens its rename/delete menu, whose commands climb the window chain to the
// handler on the main frame. Every other key is passed on. Names are copied
// before any model call, since each call may refill the list and free the
// items' copies. A refused deletion is reported with wxLogError and the next
// selected view is still deleted.
class ViewListBox : public wxListBox, public Observer {
public:
    ViewListBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, MainMapModel& model);
    ~ViewListBox() override;

    void update(Observable* source, ChangedAspect const* aspect) override;
    void resetValues();

    // The names of the selected items, in list order, copied.
    std::vector<std::string> selectedNames() const;

    void OnKeyDown(wxKeyEvent& event);
    void onActivate(wxCommandEvent& event);
    void onRightClick(wxMouseEvent& event);

    MainMapModel& mainModel;  // borrowed
    // Owned: one heap copy per item, in item order, freed at each rebuild and
    // in the destructor. Item i's client data is clientNames[i].
    std::vector<std::string*> clientNames;

protected:
    // Pops the menu up at the mouse and returns when it closes.
    virtual void showMenu(CustomViewsPopupMenu& menu);

private:
    void freeNames();

    wxDECLARE_EVENT_TABLE();
};

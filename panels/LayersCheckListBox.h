#pragma once

#include <wx/checklst.h>

#include "data/Observer.h"

class MapModel;

// The 15 map layer switches, item index = display layer. Checking an item shows
// the layer; the check marks follow the model's flags, and an item whose layer
// cannot show anything at the current zoom has its text in square brackets.
class LayersCheckListBox : public wxCheckListBox, public Observer {
public:
    // model is borrowed and must outlive the list.
    LayersCheckListBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, MapModel& model);

    void update(Observable* observable, ChangedAspect const* aspect) override;
    // Adds or removes the brackets of one item; never doubles them.
    void setItemEnabled(int index, bool enabled);

private:
    void refreshItem(int index);
    void onItemToggled(wxCommandEvent& event);

    MapModel& model;

    wxDECLARE_EVENT_TABLE();
};

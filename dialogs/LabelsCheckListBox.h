#pragma once

#include <wx/checklst.h>

#include "data/Observer.h"

class MapModel;

// The ten label kinds the custom view will label, in LabelsDisplayLayer order
// (item index = layer). A check mark is the editor model's flag; a kind that
// cannot be shown at the editor's zoom or dependencies mode is bracketed.
class LabelsCheckListBox : public wxCheckListBox, public Observer {
public:
    LabelsCheckListBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                       MapModel& mapModel);

    void update(Observable* source, ChangedAspect const* aspect) override;
    void onItemToggled(wxCommandEvent& event);
    // Brackets the item's text when not enabled, takes them off when enabled;
    // brackets are never doubled.
    void setItemEnabled(int item, bool enabled);

    MapModel& mapModel;  // the editor model; borrowed

private:
    void refreshItem(int item);
};

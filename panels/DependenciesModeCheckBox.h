#pragma once

#include <wx/checkbox.h>

#include "data/Observer.h"

class MapModel;

const int ORVANTIS_INFO_DEPENDENCIES_CHECK_BOX_ID = 11530;

// The "Show dependencies" check box, bound both ways to the dependencies mode
// of one map model: a click writes the flag and notifies the change, a change
// notified by anyone else moves the check mark. Sets no tool tip: its owner does.
class DependenciesModeCheckBox : public wxCheckBox, public Observer {
public:
    // model is borrowed and must outlive the box.
    DependenciesModeCheckBox(wxWindow* parent, wxWindowID id, MapModel& model);

    void update(Observable* source, ChangedAspect const* aspect) override;

    MapModel& model;

private:
    void onValueChanged(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

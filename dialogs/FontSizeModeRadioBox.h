#pragma once

#include <wx/radiobox.h>

#include "data/Observer.h"

class MapModel;

// The three label font sizes (choice index = FontSizeMode) of the editor
// model. Choosing the size already set notifies nothing.
class FontSizeModeRadioBox : public wxRadioBox, public Observer {
public:
    FontSizeModeRadioBox(wxWindow* parent, int id, wxString const& label, wxPoint const& pos, wxSize const& size,
                         long style, MapModel& mapModel);

    void update(Observable* source, ChangedAspect const* aspect) override;
    void selectChoice(wxCommandEvent& event);

    MapModel& mapModel;  // the editor model; borrowed
};

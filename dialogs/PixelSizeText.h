#pragma once

#include <wx/textctrl.h>

#include "data/Observer.h"

class ControlMapController;
class MapModel;

// An image-size field of the editor: the editor model's device width or
// height. Its text follows every size change without a text-change event;
// when editable, each change of the text goes to the controller, which
// ignores a text that is not a whole base-10 integer.
class PixelSizeText : public wxTextCtrl, public Observer {
public:
    PixelSizeText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style, MapModel& mapModel,
                  ControlMapController& controller, bool isWidth);

    void update(Observable* source, ChangedAspect const* aspect) override;
    void setPixelSizeText(wxCommandEvent& event);

    MapModel& mapModel;                // the editor model; borrowed
    ControlMapController& controller;  // the overview's; borrowed
    bool isWidth;

private:
    void showSize();
};

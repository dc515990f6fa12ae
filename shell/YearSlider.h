#pragma once

#include <wx/slider.h>

#include "data/Observer.h"

class MapModel;

// A horizontal slider over the centuries, 0 to 2000 with a tick every 100,
// that shows the model's year and follows its changes. It has no handler of
// its own: moving it changes nothing. No window of the atlas creates one.
class YearSlider : public wxSlider, public Observer {
public:
    // model is borrowed and must outlive the slider.
    YearSlider(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, MapModel& model);

    void update(Observable* source, ChangedAspect const* aspect) override;

private:
    MapModel& model;
};

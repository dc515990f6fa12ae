#pragma once

#include <wx/slider.h>

#include "data/Observer.h"

class ControlMapController;
class MapModel;

// The editor's zoom slider: units per pixel of the editor model, rounded, on a
// linear scale from 200 to 15000. Every scroll event, also while dragging the
// thumb, sends the value to the controller; the slider follows the editor
// model's zoom changes without raising events of its own.
class ZoomLevelSlider : public wxSlider, public Observer {
public:
    static const int MIN_UPP = 200;
    static const int MAX_UPP = 15000;

    ZoomLevelSlider(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style, MapModel& mapModel,
                    ControlMapController& controller);

    void update(Observable* source, ChangedAspect const* aspect) override;
    void setZoomLevel(wxScrollEvent& event);

    MapModel& mapModel;                // the editor model; borrowed
    ControlMapController& controller;  // the overview's; borrowed
};

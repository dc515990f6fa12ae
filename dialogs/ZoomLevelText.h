#pragma once

#include <wx/spinctrl.h>

#include "data/Observer.h"
#include "dialogs/ControlMapController.h"

class MapModel;

// The editor's zoom field: a spin field from 200 to 15000 showing the editor
// model's zoom in its unit (units per pixel or zoom level, rounded) and sending
// the typed or spun value to the controller.
class ZoomLevelText : public wxSpinCtrl, public Observer {
public:
    ZoomLevelText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style, MapModel& mapModel,
                  ControlMapController& controller, ZoomUnit unit);

    void update(Observable* source, ChangedAspect const* aspect) override;
    void setZoomLevelText(wxSpinEvent& event);

    MapModel& mapModel;                // the editor model; borrowed
    ControlMapController& controller;  // the overview's; borrowed
    ZoomUnit unit;

private:
    int shownValue() const;
};

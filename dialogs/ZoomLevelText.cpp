/*
 * Shows the editor model's zoom in a spin field, in the field's own unit, and passes the user's
 * value, in that same unit, to the controller.
 */
#include "dialogs/ZoomLevelText.h"

#include <cmath>

#include "dialogs/ZoomLevelSlider.h"
#include "render/MapModel.h"

ZoomLevelText::ZoomLevelText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                             MapModel& mapModel, ControlMapController& controller, ZoomUnit unit)
    : wxSpinCtrl(parent, id, wxEmptyString, pos, size, style, ZoomLevelSlider::MIN_UPP, ZoomLevelSlider::MAX_UPP, 0,
                 "wxSpinCtrl"),
      mapModel(mapModel),
      controller(controller),
      unit(unit) {
    // The shown value is set here, once mapModel and unit are initialised.
    SetValue(shownValue());
    observe(mapModel);
    Bind(wxEVT_SPINCTRL, &ZoomLevelText::setZoomLevelText, this);
}

int ZoomLevelText::shownValue() const {
    // Rounded half away from zero: 812.5 units per pixel shows as 813, and a zoom level is rounded
    // the same way.
    double value = unit == ZOOM_UNIT_UPP ? mapModel.ctx.upp : mapModel.ctx.getZoomLevel();
    return int(std::lround(value));
}

void ZoomLevelText::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_VIEW_ZOOM_CHANGED) {
        SetValue(shownValue());
    }
}

void ZoomLevelText::setZoomLevelText(wxSpinEvent&) {
    // The unit goes with the value so that the controller knows how to read it.
    controller.setZoomLevelText(unit, GetValue());
}

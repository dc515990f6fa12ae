/*
 * Ties the editor's zoom slider to the editor model both ways: scroll events send the slider's
 * units per pixel to the controller, and the model's zoom changes move the thumb.
 */
#include "dialogs/ZoomLevelSlider.h"

#include <cmath>

#include "dialogs/ControlMapController.h"
#include "render/MapModel.h"

ZoomLevelSlider::ZoomLevelSlider(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                                 MapModel& mapModel, ControlMapController& controller)
    : wxSlider(parent, id, int(std::lround(mapModel.ctx.upp)), MIN_UPP, MAX_UPP, pos, size, style),
      mapModel(mapModel),
      controller(controller) {
    observe(mapModel);
    // Every scroll event, the thumb's tracking included.
    Bind(wxEVT_SCROLL_TOP, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_BOTTOM, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_LINEUP, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_LINEDOWN, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_PAGEUP, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_PAGEDOWN, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_THUMBTRACK, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_THUMBRELEASE, &ZoomLevelSlider::setZoomLevel, this);
    Bind(wxEVT_SCROLL_CHANGED, &ZoomLevelSlider::setZoomLevel, this);
}

void ZoomLevelSlider::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_VIEW_ZOOM_CHANGED) {
        // Only zoom changes move the thumb; other changes of the model leave it where it is.
        SetValue(int(std::lround(mapModel.ctx.upp)));
    }
}

void ZoomLevelSlider::setZoomLevel(wxScrollEvent&) {
    // The slider always reports in units per pixel, whatever unit the text field uses.
    controller.setZoomLevelText(ZOOM_UNIT_UPP, GetValue());
}

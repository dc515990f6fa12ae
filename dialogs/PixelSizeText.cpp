/*
 * Shows the model's device width or height, refreshes it on view-size notifications, and sends
 * each edit to the controller.
 */
#include "dialogs/PixelSizeText.h"

#include "dialogs/ControlMapController.h"
#include "render/MapModel.h"

PixelSizeText::PixelSizeText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                             MapModel& mapModel, ControlMapController& controller, bool isWidth)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, style),
      mapModel(mapModel),
      controller(controller),
      isWidth(isWidth) {
    showSize();
    observe(mapModel);
    Bind(wxEVT_TEXT, &PixelSizeText::setPixelSizeText, this);
}

void PixelSizeText::showSize() {
    // ChangeValue raises no wxEVT_TEXT, so refreshing the shown size never sends that value back
    // to the controller.
    ChangeValue(wxString::Format("%d", isWidth ? mapModel.ctx.deviceWidth : mapModel.ctx.deviceHeight));
}

void PixelSizeText::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_VIEW_SIZE_CHANGED) {
        showSize();
    }
}

void PixelSizeText::setPixelSizeText(wxCommandEvent&) {
    controller.setPixelSizeText(isWidth, GetValue());
}

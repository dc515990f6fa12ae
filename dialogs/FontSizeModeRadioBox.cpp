/*
 * Keeps a radio box and the editor model's font size mode in step in both directions. A click
 * writes the mode and sends the map style aspect. Any map style notification, from here or
 * elsewhere, sets the selection again from the model.
 */
#include "dialogs/FontSizeModeRadioBox.h"

#include "core/Texts.h"
#include "render/MapModel.h"

FontSizeModeRadioBox::FontSizeModeRadioBox(wxWindow* parent, int id, wxString const& label, wxPoint const& pos,
                                           wxSize const& size, long style, MapModel& mapModel)
    : wxRadioBox(parent, id, label, pos, size, FONT_SIZE_MODE_COUNT, FONT_SIZE_MODE_TXTS, 0, style),
      mapModel(mapModel) {
    observe(mapModel);
    SetSelection(mapModel.fontSizeMode);
    Bind(wxEVT_RADIOBOX, &FontSizeModeRadioBox::selectChoice, this);
}

void FontSizeModeRadioBox::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_STYLE_CHANGED) {
        SetSelection(mapModel.fontSizeMode);
    }
}

void FontSizeModeRadioBox::selectChoice(wxCommandEvent&) {
    // No selection reads as the first choice.
    int index = GetSelection();
    if (index < 0 || index >= FONT_SIZE_MODE_COUNT) {
        index = 0;
    }
    // Only a real change writes the model and notifies; that notification comes back through
    // update, which sets the same selection.
    if (index != mapModel.fontSizeMode) {
        mapModel.fontSizeMode = FontSizeMode(index);
        mapModel.notify(&MapModel::MAP_STYLE_CHANGED);
    }
}

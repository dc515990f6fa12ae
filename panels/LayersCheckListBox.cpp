/*
 * Keeps a check list of the display layers in step with the map model: items are built from
 * DISPLAY_LAYER_TXT, then each item's check mark and brackets are refreshed from the model's
 * visibility and displayability on style, dependencies-mode and zoom notifications, and a user
 * toggle writes the item's visibility back.
 */
#include "panels/LayersCheckListBox.h"

#include <wx/intl.h>

#include "core/OrvantisLayer.h"
#include "core/Texts.h"
#include "render/MapModel.h"

wxBEGIN_EVENT_TABLE(LayersCheckListBox, wxCheckListBox)
    EVT_CHECKLISTBOX(wxID_ANY, LayersCheckListBox::onItemToggled)
wxEND_EVENT_TABLE()

LayersCheckListBox::LayersCheckListBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size,
                                       MapModel& model)
    : wxCheckListBox(parent, id, pos, size, 0, nullptr, 0), model(model) {
    observe(model);
    wxArrayString texts;
    for (int i = 0; i < DISPLAY_LAYER_COUNT; ++i) texts.Add(DISPLAY_LAYER_TXT[i]);
    Insert(texts, 0);
    // The items exist before refreshItem runs, since it reads and replaces their texts.
    for (int i = 0; i < DISPLAY_LAYER_COUNT; ++i) refreshItem(i);
}

void LayersCheckListBox::update(Observable*, ChangedAspect const* aspect) {
    if (aspect != &MapModel::MAP_STYLE_CHANGED && aspect != &MapModel::MAP_DEPENDENCIES_MODE_CHANGED &&
        aspect != &MapModel::MAP_VIEW_ZOOM_CHANGED)
        return;
    for (int i = 0; i < DISPLAY_LAYER_COUNT; ++i) refreshItem(i);
}

void LayersCheckListBox::refreshItem(int index) {
    auto const layer = static_cast<DisplayLayer>(index);
    Check(index, model.isDisplayLayerVisible(layer));
    setItemEnabled(index, model.isDisplayLayerDisplayable(layer));
}

void LayersCheckListBox::setItemEnabled(int index, bool enabled) {
    wxString const text = GetString(index);
    // Example: "Rivers" disabled becomes "[Rivers]"; enabled again it goes back to "Rivers"; a
    // call matching the current state returns without touching the item.
    bool const marked = text.length() >= 2 && text[0] == wxT('[') && text.Last() == wxT(']');
    wxString replacement;
    if (enabled && marked) {
        replacement = text.Mid(1, text.length() - 2);
    } else if (!enabled && !marked) {
        replacement = _("[") + text + _("]");
    } else {
        return;
    }
    // Replacing a text must not touch the item's check mark.
    bool const checked = IsChecked(index);
    SetString(index, replacement);
    if (IsChecked(index) != checked) Check(index, checked);
}

void LayersCheckListBox::onItemToggled(wxCommandEvent& event) {
    int const index = event.GetInt();
    // The event's index is checked against the layer count before it is cast to a layer.
    if (index < 0 || index >= DISPLAY_LAYER_COUNT) return;
    model.setDisplayLayerVisible(static_cast<DisplayLayer>(index), IsChecked(index));
}

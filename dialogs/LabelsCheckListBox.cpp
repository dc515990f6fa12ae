/*
 * Shows one checkable item per label display layer and keeps each item in step with the editor
 * model. A toggle writes that layer's visibility. Style, dependencies mode and zoom notifications
 * re-check every item and re-bracket the ones the model reports as not displayable. A disabled
 * state is shown by brackets in the text, and the item stays clickable.
 */
#include "dialogs/LabelsCheckListBox.h"

#include "core/Texts.h"
#include "render/MapModel.h"

LabelsCheckListBox::LabelsCheckListBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                                       MapModel& mapModel)
    : wxCheckListBox(parent, id, pos, size, 0, nullptr, style), mapModel(mapModel) {
    observe(mapModel);
    wxArrayString texts;
    for (int i = 0; i < LABELS_DISPLAY_LAYER_COUNT; ++i) {
        texts.Add(LABELIZED_OBJECTS_TXT[i]);
    }
    // The texts are inserted before the refresh loop, because refreshItem needs existing items to
    // check and bracket.
    Insert(texts, 0);
    for (int i = 0; i < LABELS_DISPLAY_LAYER_COUNT; ++i) {
        refreshItem(i);
    }
    Bind(wxEVT_CHECKLISTBOX, &LabelsCheckListBox::onItemToggled, this);
}

void LabelsCheckListBox::refreshItem(int item) {
    LabelsDisplayLayer layer = LabelsDisplayLayer(item);
    Check(item, mapModel.isLabelsDisplayLayerVisible(layer));
    setItemEnabled(item, mapModel.isLabelsDisplayLayerDisplayable(layer));
}

void LabelsCheckListBox::setItemEnabled(int item, bool enabled) {
    wxString text = GetString(item);
    // A text counts as marked only if it has at least two characters, so a lone "[" is never cut
    // down to a negative length.
    bool marked = text.length() >= 2 && text.StartsWith("[") && text.EndsWith("]");
    if (enabled && marked) {
        SetString(item, text.Mid(1, text.length() - 2));
    } else if (!enabled && !marked) {
        SetString(item, wxGetTranslation("[") + text + wxGetTranslation("]"));
    }
}

void LabelsCheckListBox::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_STYLE_CHANGED || aspect == &MapModel::MAP_DEPENDENCIES_MODE_CHANGED ||
        aspect == &MapModel::MAP_VIEW_ZOOM_CHANGED) {
        for (int i = 0; i < LABELS_DISPLAY_LAYER_COUNT; ++i) {
            refreshItem(i);
        }
    }
}

void LabelsCheckListBox::onItemToggled(wxCommandEvent& event) {
    int item = event.GetInt();
    // An index from the event outside the layer range is ignored.
    if (item < 0 || item >= LABELS_DISPLAY_LAYER_COUNT) {
        return;
    }
    mapModel.setLabelsDisplayLayerVisible(LabelsDisplayLayer(item), IsChecked(item));
}

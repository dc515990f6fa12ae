/*
 * Keeps a check box and the map model's dependenciesMode flag in step: a click writes the flag and
 * notifies the model, and a dependencies-mode notification moves the mark back from the model.
 */
#include "panels/DependenciesModeCheckBox.h"

#include <wx/intl.h>

#include "render/MapModel.h"

wxBEGIN_EVENT_TABLE(DependenciesModeCheckBox, wxCheckBox)
    EVT_CHECKBOX(wxID_ANY, DependenciesModeCheckBox::onValueChanged)
wxEND_EVENT_TABLE()

DependenciesModeCheckBox::DependenciesModeCheckBox(wxWindow* parent, wxWindowID id, MapModel& model)
    : wxCheckBox(parent, id, _("Show dependencies"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                 "check"),
      model(model) {
    observe(model);
    SetValue(model.dependenciesMode);
}

void DependenciesModeCheckBox::onValueChanged(wxCommandEvent&) {
    bool value = GetValue();
    // Equal when the mark was set from the model: nothing to tell anyone.
    if (value == model.dependenciesMode) {
        return;
    }
    // The flag is written before notifying, so every observer, this box included, reads the new
    // value.
    model.dependenciesMode = value;
    model.notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
}

void DependenciesModeCheckBox::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_DEPENDENCIES_MODE_CHANGED) {
        SetValue(model.dependenciesMode);
    }
}

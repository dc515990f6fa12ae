/*
 * Shows the model's year on a 0 to 2000 slider: set at construction, then reset on each year
 * change it observes.
 */
#include "shell/YearSlider.h"

#include "render/MapModel.h"

YearSlider::YearSlider(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, MapModel& model)
    : wxSlider(parent, id, model.year, 0, 2000, pos, size,
               wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS | wxSL_BOTTOM, wxDefaultValidator, "slider"),
      model(model) {
    SetTickFreq(100);
    observe(model);
}

void YearSlider::update(Observable*, ChangedAspect const* aspect) {
    // Other aspects of the model leave the thumb where it is.
    if (aspect == &MapModel::MAP_YEAR_CHANGED) {
        SetValue(model.year);
    }
}

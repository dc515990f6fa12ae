/*
 * Shows the model's year in a static text, rebuilt from the year and the translated words whenever
 * the model reports a year change.
 */
#include "panels/YearLabel.h"

#include <wx/intl.h>

#include "render/MapModel.h"

YearLabel::YearLabel(wxWindow* parent, MapModel& model)
    : wxStaticText(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE, "staticText"),
      model(model) {}

wxString YearLabel::textForYear(int year) {
    // The slice of year 0 is the first century: there is no year 0.
    int shown = year == 0 ? 1 : year;
    return _("Year") + " " + wxString::Format("%d", shown) + " " + _("AD");
}

void YearLabel::setText() {
    SetLabel(textForYear(model.year));
}

void YearLabel::update(Observable*, ChangedAspect const* aspect) {
    // Aspects are compared by address, so only the model's own year-change object triggers a new
    // text.
    if (aspect == &MapModel::MAP_YEAR_CHANGED) {
        setText();
    }
}

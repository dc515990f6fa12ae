#pragma once

#include <wx/stattext.h>

#include "data/Observer.h"

class MapModel;

// The displayed year: the translated "Year", the number and the translated
// "AD", joined as texts (a translation is never used as a format). The slice
// of year 0 is shown as 1. Follows the model's year changes only.
class YearLabel : public wxStaticText, public Observer {
public:
    // model is borrowed and must outlive the label; the caller registers the
    // label with it (the registration order of the pane matters).
    YearLabel(wxWindow* parent, MapModel& model);

    void setText();
    void update(Observable* source, ChangedAspect const* aspect) override;

    // The label text for a year, the words looked up at each call.
    static wxString textForYear(int year);

    MapModel& model;
};

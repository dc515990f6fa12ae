#pragma once

#include <wx/string.h>

#include "data/NameSearchVisitor.h"

class MainMapModel;
class MapSearchPane;

// The state of the place-name search of the displayed century: the visitor
// with its results and the index of the result shown last (-1 after a search
// that found nothing). Steps through the results with wrap-around and shows
// one on the main map. GUI thread only.
class MapSearchController {
public:
    // pane may be null (no list to fill); both are borrowed and outlive the controller.
    MapSearchController(MainMapModel& mainModel, MapSearchPane* pane);

    // A new search when the year, the key or the dependencies mode changed
    // (then the pane's list is rebuilt), else a step; selects the result reached.
    void search(wxString const& text, bool forward);
    // Selects result index on the map and zooms onto it; nothing for an index
    // outside the results.
    void select(int index);

    MainMapModel& mainModel;  // borrowed
    MapSearchPane* pane;      // borrowed, the pane that owns this controller
    NameSearchVisitor visitor;
    int currentIndex;

private:
    void collectResults();
};

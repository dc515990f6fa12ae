#pragma once

#include <vector>

#include <wx/panel.h>

#include "data/Language.h"
#include "data/Observer.h"
#include "panels/MapSearchController.h"

class MainMapModel;
class NameText;
class PoliticalObject;
class wxComboBox;

const int ORVANTIS_SEARCH_NEXT_ID = 11005;
const int ORVANTIS_SEARCH_COMBO_ID = 11011;
const int ORVANTIS_SEARCH_PREVIOUS_ID = 11012;

// The search bar above the map: "Search:", the combo box of the typed text and
// its results (item 0 the text, item k result k - 1), "<" and ">". Enter and
// ">" go forward, "<" back, choosing a result from the list shows it. A change
// of year or dependencies mode ends the search: the list is emptied and the
// typed text stays. GUI thread only; observes the main map model for its life.
class MapSearchPane : public wxPanel, public Observer {
public:
    MapSearchPane(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                  MainMapModel& model);
    ~MapSearchPane() override;

    void update(Observable* source, ChangedAspect const* aspect) override;

    // Rebuilds the list: the search text, then one line per result.
    void setResults(std::vector<const PoliticalObject*> const& objects,
                    std::vector<OrvantisNameType> const& nameTypes, std::vector<const NameText*> const& nameTexts);

    // The text of a result line, e.g. "Roma (variant of Rome), city".
    static wxString resultText(PoliticalObject const* object, OrvantisNameType nameType, NameText const* nameText);

    MapSearchController controller;
    wxComboBox* comboBox;  // child window

private:
    void onSearch(wxCommandEvent& event);
    void onSearchBack(wxCommandEvent& event);
    void onSearchSelection(wxCommandEvent& event);
    // Ends the search when the map's year or mode changed; true then.
    bool resetIfInvalid();

    wxDECLARE_EVENT_TABLE();
};

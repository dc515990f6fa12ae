#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/listbox.h>

#include "data/Observer.h"

class CustomSites;
class MainMapModel;
class Site;
class wxMenu;

const int ORVANTIS_BOOKMARKS_LIST_ID = 11009;

// Builds the context menu of a bookmark for the map's year and current view
// (null: the automatic view); its commands travel up to the main frame. A
// factory returning null opens no menu.
using BookmarkMenuFactory = std::function<std::unique_ptr<wxMenu>(Site const& site, int year, std::string const* view)>;

// The side-notebook page listing every active bookmark of all centuries, in
// store order, as "name [year: Y]" or "name [year: Y, view]". A double click
// brings the map to the bookmark's century, view and place; Delete removes the
// selected bookmark; a right click opens its menu. Every other key goes on to
// the control, so arrows, Tab and Enter keep working.
//
// Each line remembers the id of its bookmark, so a line always acts on the
// bookmark it shows; a line whose bookmark has gone does nothing. GUI thread
// only; observes the main map model and the store for its life.
class CustomSitesCheckBoxList : public wxListBox, public Observer {
public:
    CustomSitesCheckBoxList(wxWindow* parent, wxPoint const& pos, wxSize const& size, MainMapModel& model,
                            CustomSites& sites);

    void update(Observable* source, ChangedAspect const* aspect) override;
    // Empties the list and lists every active bookmark; the selection is lost.
    void resetList();

    // The line of a bookmark of the slice of year.
    static wxString itemText(Site const& site, int year);
    // The bookmark menu whose commands the handler pushed on the main frame
    // carries out: the factory a list starts with.
    static std::unique_ptr<wxMenu> bookmarkMenu(Site const& site, int year, std::string const* view);

    MainMapModel& mainModel;  // borrowed
    CustomSites& sites;       // borrowed
    // Opens bookmarkMenu unless replaced; no menu opens while it is empty.
    BookmarkMenuFactory menuFactory;

private:
    struct Line {
        int year;  // the slice's year
        std::string siteId;
    };

    std::vector<wxString> currentTexts(std::vector<Line>* lines) const;
    // The bookmark a line shows, or null when it has gone.
    Site* siteOf(int item, int* year);

    void onItemActivated(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnRightDown(wxMouseEvent& event);

    std::vector<Line> lines;
    std::vector<wxString> texts;

    wxDECLARE_EVENT_TABLE();
};

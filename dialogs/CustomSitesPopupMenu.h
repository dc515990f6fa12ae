#pragma once

#include <string>

#include <wx/menu.h>

class Site;

const int ORVANTIS_SITE_MENU_MODIFY_ID = 11020;
const int ORVANTIS_SITE_MENU_DELETE_ID = 11021;
const int ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID = 11537;

// The context menu of one bookmark: "Copy on current map" (only when the
// bookmark belongs to another century or view than the map shows), "Modify"
// and "Delete". It carries its subject only; the commands travel as menu
// events, with the menu as event object, to CustomSitesPopupMenuHandler.
class CustomSitesPopupMenu : public wxMenu {
public:
    // year: the map's year; view: the map's current custom view (null for the
    // automatic view), known by the address of its name.
    CustomSitesPopupMenu(Site const& site, int year, std::string const* view);

    int const year;
    std::string const* const view;  // borrowed, may be null
    Site const* const site;         // borrowed: the store keeps it while the menu is up
};

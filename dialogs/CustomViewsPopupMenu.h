#pragma once

#include <string>

#include <wx/menu.h>

const int ORVANTIS_VIEW_MENU_DELETE_ID = 11533;
const int ORVANTIS_VIEW_MENU_RENAME_ID = 11534;

// The context menu of one custom view: "Rename" and "Delete". It carries the
// address of the view's name only; the commands travel as menu events, with
// the menu as event object, to CustomViewsPopupMenuHandler.
class CustomViewsPopupMenu : public wxMenu {
public:
    explicit CustomViewsPopupMenu(std::string const& name);

    // Borrowed: the showing list's own copy, freed when the list refills.
    std::string const* const name;
};

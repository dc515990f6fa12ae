#pragma once

#include <wx/menu.h>

// Command ids of the custom-label context menu.
const int ORVANTIS_NAME_MENU_MODIFY_ID = 11013;
const int ORVANTIS_NAME_MENU_DELETE_ID = 11014;

// The context menu of a custom label: "Modify" and "Delete".
class NamesPopupMenu : public wxMenu {
public:
    NamesPopupMenu();
};

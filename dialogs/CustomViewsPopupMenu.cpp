/*
 * Builds the two-entry menu, keeping only the address of the view's name.
 */
#include "dialogs/CustomViewsPopupMenu.h"

#include <wx/intl.h>

CustomViewsPopupMenu::CustomViewsPopupMenu(std::string const& name) : name(&name) {
    Append(ORVANTIS_VIEW_MENU_RENAME_ID, _("Rename"), wxEmptyString);
    Append(ORVANTIS_VIEW_MENU_DELETE_ID, _("Delete"), wxEmptyString);
}

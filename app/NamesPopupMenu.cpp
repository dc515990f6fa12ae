/*
 * Fills the label menu with its two items under the header's command ids, with translatable
 * labels.
 */
#include "app/NamesPopupMenu.h"

#include <wx/intl.h>

NamesPopupMenu::NamesPopupMenu() {
    Append(ORVANTIS_NAME_MENU_MODIFY_ID, _("Modify"));
    Append(ORVANTIS_NAME_MENU_DELETE_ID, _("Delete"));
}

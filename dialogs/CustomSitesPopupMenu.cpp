/*
 * Builds the bookmark menu, adding the copy entry only when the bookmark's year or view differs
 * from the map's.
 */
#include "dialogs/CustomSitesPopupMenu.h"

#include <wx/intl.h>

#include "views/Site.h"

CustomSitesPopupMenu::CustomSitesPopupMenu(Site const& site, int year, std::string const* view)
    : year(year), view(view), site(&site) {
    // Views are compared by address, so equal names held in two different strings count as
    // different views.
    if (year != site.year || view != site.customView) {
        Append(ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID, _("Copy on current map"), wxEmptyString);
    }
    Append(ORVANTIS_SITE_MENU_MODIFY_ID, _("Modify"), wxEmptyString);
    Append(ORVANTIS_SITE_MENU_DELETE_ID, _("Delete"), wxEmptyString);
}

/*
 * Receives the bookmark menu's commands through the event table. senderMenu finds the sending
 * menu, and each handler then reads the bookmark through that menu's site pointer and acts on the
 * borrowed store. Only Modify asks the user first, through a modal dialog.
 */
#include "dialogs/CustomSitesPopupMenuHandler.h"

#include <string>

#include <wx/intl.h>

#include "dialogs/CustomSitesPopupMenu.h"
#include "dialogs/FakeColourPicker.h"
#include "dialogs/SiteDialog.h"
#include "views/CustomSites.h"
#include "views/Site.h"

namespace {

// The menu that sent the command, or null after passing the event on.
CustomSitesPopupMenu* senderMenu(wxCommandEvent& event) {
    auto* menu = dynamic_cast<CustomSitesPopupMenu*>(event.GetEventObject());
    if (!menu) {
        // Skip lets the event travel on to the next handler in the chain, because this one did not
        // handle it.
        event.Skip();
    }
    return menu;
}

}  // namespace

wxBEGIN_EVENT_TABLE(CustomSitesPopupMenuHandler, wxEvtHandler)
    EVT_MENU(ORVANTIS_SITE_MENU_MODIFY_ID, CustomSitesPopupMenuHandler::onModify)
    EVT_MENU(ORVANTIS_SITE_MENU_DELETE_ID, CustomSitesPopupMenuHandler::onDelete)
    EVT_MENU(ORVANTIS_SITE_MENU_COPY_TO_CURRENT_ID, CustomSitesPopupMenuHandler::onCopyToCurrent)
wxEND_EVENT_TABLE()

CustomSitesPopupMenuHandler::CustomSitesPopupMenuHandler(CustomSites& sites) : sites(sites) {}

void CustomSitesPopupMenuHandler::onModify(wxCommandEvent& event) {
    CustomSitesPopupMenu* menu = senderMenu(event);
    if (!menu) {
        return;
    }
    Site const& site = *menu->site;
    SiteDialog dialog(nullptr, _("Modify bookmark"));
    dialog.setSiteData(wxString::FromUTF8(site.name.c_str()), site.symbol, site.size, site.color);
    // Cancelling or closing the dialog leaves the bookmark untouched.
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    // The text goes back as UTF-8, the same encoding FromUTF8 read it from to fill the dialog.
    sites.modifySite(site, std::string(dialog.getText().utf8_str()), dialog.getSymbol(), dialog.getSize(),
                     dialog.getColor());
}

void CustomSitesPopupMenuHandler::onDelete(wxCommandEvent& event) {
    if (CustomSitesPopupMenu* menu = senderMenu(event)) {
        sites.removeSite(*menu->site);
    }
}

void CustomSitesPopupMenuHandler::onCopyToCurrent(wxCommandEvent& event) {
    if (CustomSitesPopupMenu* menu = senderMenu(event)) {
        Site const& site = *menu->site;
        // The copy takes the menu's year and view, which are the map's, and takes every other
        // field from the original bookmark.
        sites.addSite(menu->year, menu->view, site.name, site.location, site.symbol, site.drawArrow, site.size,
                      site.color);
    }
}

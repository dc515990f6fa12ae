/*
 * Backs the tool dialog interface with wxWidgets dialogs: each edit method loads the caller's data
 * into a dialog, runs it modally, and writes the dialog's values back only on OK.
 */
#include "app/ModalMapToolDialogs.h"

#include <wx/window.h>

#include "dialogs/CustomSitesPopupMenu.h"
#include "dialogs/MapNameDialog.h"
#include "dialogs/SiteDialog.h"

bool ModalMapToolDialogs::editSite(wxString const& title, SiteDialogData& data) {
    SiteDialog dialog(nullptr, title);
    dialog.setSiteData(data.text, data.symbol, data.size, data.colour);
    // Any result other than OK, such as Cancel, leaves data untouched and returns false.
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    data = {dialog.getText(), dialog.getSymbol(), dialog.getSize(), dialog.getColor()};
    return true;
}

bool ModalMapToolDialogs::editCustomLabel(double zoomUpp, std::vector<Label const*> const& propositions,
                                          LabelDialogData& data) {
    MapNameDialog dialog(nullptr, zoomUpp);
    dialog.setPropositions(propositions);
    dialog.setLabelData(data.text, data.font, data.size, data.colour);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    data = {dialog.getText(), dialog.getFontType(), dialog.getFontSize(), dialog.getFontColour()};
    return true;
}

void ModalMapToolDialogs::showSiteMenu(wxWindow& view, Site const& site, int year, std::string const* customView) {
    CustomSitesPopupMenu menu(site, year, customView);
    // PopupMenu returns once the menu is dismissed, so the menu held on the stack outlives its
    // use.
    view.PopupMenu(&menu);
}

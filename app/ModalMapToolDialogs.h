#pragma once

#include "app/MapToolDialogs.h"

// The map tools' dialogs as the user sees them: the bookmark dialog, the
// custom-label dialog and the bookmark context menu. The dialogs have no parent
// (centred on the screen) and live for one modal run; the menu's commands go
// up the showing window's parents to the handler pushed on the main frame.
class ModalMapToolDialogs : public MapToolDialogs {
public:
    bool editSite(wxString const& title, SiteDialogData& data) override;
    bool editCustomLabel(double zoomUpp, std::vector<Label const*> const& propositions,
                         LabelDialogData& data) override;
    void showSiteMenu(wxWindow& view, Site const& site, int year, std::string const* customView) override;
};

#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "views/SymbolType.h"

class Label;
class Site;
class wxWindow;

// What a bookmark dialog shows and returns.
struct SiteDialogData {
    wxString text;
    SymbolType symbol;
    int size;
    OrvantisRGBColor colour;
};

// What a custom-label dialog shows and returns.
struct LabelDialogData {
    wxString text;
    FtFontType font;
    int size;
    OrvantisRGBColor colour;
};

// The dialogs and context menus the pin and label tools open: the bookmark
// dialog, the custom-label dialog and the bookmark context menu. The window
// that owns the tools installs them; without them the tools skip those steps.
// Every call is modal and returns when the user is done.
class MapToolDialogs {
public:
    virtual ~MapToolDialogs() = default;
    // The modal bookmark dialog with that title, preset with data; true on OK,
    // with data holding the user's choice.
    virtual bool editSite(wxString const& title, SiteDialogData& data) = 0;
    // The modal custom-label dialog for a custom view of that zoom (-1 when
    // none is shown), proposing the neighbour labels; true on OK.
    virtual bool editCustomLabel(double zoomUpp, std::vector<Label const*> const& propositions,
                                 LabelDialogData& data) = 0;
    // The context menu of one bookmark, at the mouse position on view; its
    // commands are carried out by their own handler.
    virtual void showSiteMenu(wxWindow& view, Site const& site, int year, std::string const* customView) = 0;
};

#pragma once

#include <wx/dialog.h>

#include "core/OrvantisRGBColor.h"
#include "views/SymbolType.h"

// The modal bookmark dialog: text, symbol, size and colour of a bookmark,
// under the title its user gives. It changes no model and validates nothing:
// its user reads the getters after OK.
class SiteDialog : public wxDialog {
public:
    SiteDialog(wxWindow* parent, wxString const& title);

    void setSiteData(wxString const& text, SymbolType symbol, int size, OrvantisRGBColor const& colour);
    wxString getText() const;
    SymbolType getSymbol() const;
    int getSize() const;
    OrvantisRGBColor getColor() const;
};

/*
 * Builds the bookmark dialog from the shared layout and fills the symbol combo. Its setter and
 * getters reach each control by looking up its ID, so the dialog stores no control pointers.
 */
#include "dialogs/SiteDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/DialogLayouts.h"
#include "dialogs/FakeColourPicker.h"
#include "dialogs/FontAndSymbolNames.h"

namespace {

template <typename Control>
Control* child(wxWindow const* dialog, int id) {
    return static_cast<Control*>(dialog->FindWindow(id));
}

}  // namespace

SiteDialog::SiteDialog(wxWindow* parent, wxString const& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLIP_CHILDREN) {
    wxSizer* top = siteCreationDialog(this, true, true);
    child<wxButton>(this, wxID_CANCEL)->SetLabel(_("Cancel"));
    auto* symbols = child<wxComboBox>(this, ORVANTIS_SITE_DIALOG_SYMBOL_ID);
    // Symbols are appended in enum order, so a combo index equals its SymbolType value;
    // setSiteData and getSymbol rely on this.
    for (int symbol = 0; symbol < SYMBOL_TYPE_COUNT; ++symbol) {
        symbols->Append(wxString::FromUTF8(GET_SYMBOL_TYPE_NAME(SymbolType(symbol))));
    }
    // Sizes the dialog to the layout's minimum.
    top->SetSizeHints(this);
    Centre(wxBOTH);
}

void SiteDialog::setSiteData(wxString const& text, SymbolType symbol, int size, OrvantisRGBColor const& colour) {
    child<wxTextCtrl>(this, ORVANTIS_SITE_DIALOG_TEXT_ID)->SetValue(text);
    child<wxComboBox>(this, ORVANTIS_SITE_DIALOG_SYMBOL_ID)->SetSelection(symbol);
    child<wxSpinCtrl>(this, ORVANTIS_SITE_DIALOG_SIZE_ID)->SetValue(size);
    // The colour is converted for the picker here; getColor converts the picker's currentColor
    // back.
    child<FakeColourPicker>(this, ORVANTIS_SITE_DIALOG_COLOR_ID)->showColour(toWxColour(colour));
}

wxString SiteDialog::getText() const {
    return child<wxTextCtrl>(this, ORVANTIS_SITE_DIALOG_TEXT_ID)->GetValue();
}

SymbolType SiteDialog::getSymbol() const {
    return SymbolType(child<wxComboBox>(this, ORVANTIS_SITE_DIALOG_SYMBOL_ID)->GetSelection());
}

int SiteDialog::getSize() const {
    return child<wxSpinCtrl>(this, ORVANTIS_SITE_DIALOG_SIZE_ID)->GetValue();
}

OrvantisRGBColor SiteDialog::getColor() const {
    return toOrvantisColor(child<FakeColourPicker>(this, ORVANTIS_SITE_DIALOG_COLOR_ID)->currentColor);
}

/*
 * Builds the custom-label dialog from the shared layout and reaches every control by looking up
 * its ID, so it stores no control pointers. setPropositions fills the list, and each item's client
 * data is the address of an owned pair holding the label and a kind code. A double click decodes
 * that pair back into the chosen text and passes it to setLabelData together with the label's
 * font, its size at zoomUpp and its colour. The getters read the controls' current values.
 */
#include "dialogs/MapNameDialog.h"

#include <algorithm>
#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "core/Texts.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/FakeColourPicker.h"
#include "dialogs/FontAndSymbolNames.h"
#include "views/Label.h"

namespace {

template <typename Control>
Control* child(wxWindow const* dialog, int id) {
    return static_cast<Control*>(dialog->FindWindow(id));
}

// The list shows one line per item.
std::string oneLine(std::string text) {
    // For example, "Saint\nDenis" is listed as "Saint Denis".
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

wxBEGIN_EVENT_TABLE(MapNameDialog, wxDialog)
    EVT_LISTBOX_DCLICK(ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID, MapNameDialog::onPropositionItemActivated)
wxEND_EVENT_TABLE()

MapNameDialog::MapNameDialog(wxWindow* parent, double zoomUpp)
    : wxDialog(parent, wxID_ANY, _("Create custom label"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLIP_CHILDREN),
      zoomUpp(zoomUpp) {
    wxSizer* top = mapNameDialog(this, true, true);
    child<wxButton>(this, wxID_CANCEL)->SetLabel(_("Cancel"));
    auto* fonts = child<wxComboBox>(this, ORVANTIS_NAME_DIALOG_FONT_ID);
    // The fonts are appended in enum order, so a combo index equals its FtFontType value;
    // setLabelData and getFontType rely on this.
    for (int font = 0; font < FT_FONT_TYPE_COUNT; ++font) {
        fonts->Append(wxString::FromUTF8(GET_FT_FONT_NAME(FtFontType(font))));
    }
    top->SetSizeHints(this);
    Centre(wxBOTH);
}

MapNameDialog::~MapNameDialog() = default;

void MapNameDialog::setPropositions(std::vector<Label const*> const& labels) {
    auto* list = child<wxListBox>(this, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID);
    auto append = [&](Label const* label, int kind, std::string const& text) {
        // The pair is owned by the vector before its address goes to the list, and because it sits
        // behind a unique_ptr that address survives the vector's growth.
        propositions.push_back(std::make_unique<std::pair<Label const*, int>>(label, kind));
        list->Append(wxString::FromUTF8(oneLine(text)), propositions.back().get());
    };
    for (Label const* label : labels) {
        std::string description = label->getLabelTypeDescription();
        std::string const& text = label->getText(1.0);
        // For example, a label reading "Paris" with the description "city" is listed as "Paris
        // (city)".
        append(label, 0, text + " (" + description + ")");
        std::string const& longText = label->getLongText();
        // An empty long form, or one equal to the text, is skipped so that no line is listed
        // twice.
        if (!longText.empty() && longText != text) {
            append(label, 1, longText + " (" + description + ", " + LONG_FORM_TEXT + ")");
        }
        for (int i = 0; i < label->getNumVariants(); ++i) {
            // Variant i is stored as kind 2 + i, so variant 0 has kind 2.
            append(label, 2 + i, label->getVariantText(i) + " (" + description + ", " + VARIANT_TEXT + ")");
        }
    }
}

void MapNameDialog::setLabelData(wxString const& text, FtFontType font, int size, OrvantisRGBColor const& colour) {
    child<wxTextCtrl>(this, ORVANTIS_NAME_DIALOG_TEXT_ID)->SetValue(text);
    child<wxComboBox>(this, ORVANTIS_NAME_DIALOG_FONT_ID)->SetSelection(font);
    child<wxSpinCtrl>(this, ORVANTIS_NAME_DIALOG_SIZE_ID)->SetValue(size);
    child<FakeColourPicker>(this, ORVANTIS_NAME_DIALOG_COLOR_ID)->showColour(toWxColour(colour));
}

wxString MapNameDialog::getText() const {
    return child<wxTextCtrl>(this, ORVANTIS_NAME_DIALOG_TEXT_ID)->GetValue();
}

FtFontType MapNameDialog::getFontType() const {
    return FtFontType(child<wxComboBox>(this, ORVANTIS_NAME_DIALOG_FONT_ID)->GetSelection());
}

int MapNameDialog::getFontSize() const {
    return child<wxSpinCtrl>(this, ORVANTIS_NAME_DIALOG_SIZE_ID)->GetValue();
}

OrvantisRGBColor MapNameDialog::getFontColour() const {
    return toOrvantisColor(child<FakeColourPicker>(this, ORVANTIS_NAME_DIALOG_COLOR_ID)->currentColor);
}

void MapNameDialog::onPropositionItemActivated(wxCommandEvent&) {
    auto* list = child<wxListBox>(this, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID);
    int selected = list->GetSelection();
    // A double click that leaves nothing selected does nothing.
    if (selected == wxNOT_FOUND) {
        return;
    }
    auto const* proposal = static_cast<std::pair<Label const*, int> const*>(list->GetClientData(selected));
    // Items without a pair or without a label are ignored.
    if (!proposal || !proposal->first) {
        return;
    }
    Label const& label = *proposal->first;
    int kind = proposal->second;
    // Reverses the encoding used by setPropositions: kind 0 is the text, kind 1 the long form, and
    // kind 3 means variant 1.
    std::string const& text =
        kind == 0 ? label.getText(1.0) : kind == 1 ? label.getLongText() : label.getVariantText(kind - 2);
    // The size is read at this dialog's zoomUpp, not at the zoom of the label's own view.
    setLabelData(wxString::FromUTF8(text), label.getFont(), label.getFontSize(zoomUpp), label.getColor());
}

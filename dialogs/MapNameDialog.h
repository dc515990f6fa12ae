#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <wx/dialog.h>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"

class Label;
class wxCommandEvent;

// The modal custom-label dialog: text, font, size and colour of a custom
// label, beside proposals taken from the labels at the clicked point; a double
// click on a proposal copies that name with the label's font, its size at the
// custom view's zoom and its colour into the settings. It changes no model and
// validates nothing: its user reads the getters after OK.
class MapNameDialog : public wxDialog {
public:
    // zoomUpp: the units per pixel of the custom view the label belongs to.
    MapNameDialog(wxWindow* parent, double zoomUpp);
    ~MapNameDialog() override;

    // Appends, for each label in order, its text, its long form when it differs
    // from the text, and each variant; line feeds show as spaces. The labels
    // are borrowed and must outlive the dialog.
    void setPropositions(std::vector<Label const*> const& labels);
    void setLabelData(wxString const& text, FtFontType font, int size, OrvantisRGBColor const& colour);
    wxString getText() const;
    FtFontType getFontType() const;
    int getFontSize() const;
    OrvantisRGBColor getFontColour() const;

    void onPropositionItemActivated(wxCommandEvent& event);

    double zoomUpp;
    // The client data of the proposal items: the label and what the item
    // shows (0 its text, 1 its long form, 2 + i its variant i).
    std::vector<std::unique_ptr<std::pair<Label const*, int>>> propositions;

private:
    wxDECLARE_EVENT_TABLE();
};

#pragma once

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/colour.h>

#include "core/OrvantisRGBColor.h"

class wxBitmap;

// Each component times 255, truncated and kept to its low 8 bits; alpha 255.
// A product beyond int's range counts as int's nearest end (255 above, 0
// below) and NaN as 0, so any float converts.
wxColour toWxColour(OrvantisRGBColor const& colour);
// Each component divided by 255.
OrvantisRGBColor toOrvantisColor(wxColour const& colour);

// A bitmap button showing a 30 x 30 swatch of its colour; a click opens the
// system colour dialog and takes the colour chosen there (a cancelled dialog
// changes nothing). It handles its own clicks: they do not reach the dialog.
class FakeColourPicker : public wxBitmapButton {
public:
    static constexpr int SWATCH_SIDE = 30;

    // style is not used: the button is always drawn by the toolkit.
    FakeColourPicker(wxWindow* parent, int id, wxColour const& colour, wxPoint const& pos, wxSize const& size,
                     int style);
    ~FakeColourPicker() override;

    // Stores the colour and builds its swatch; what the button shows changes
    // only with showColour.
    void setCurrentColor(wxColour const& colour);
    // setCurrentColor, then the new swatch on the button.
    void showColour(wxColour const& colour);
    wxBitmap const& getSwatch() const { return *swatch; }

    wxColour currentColor;

private:
    void onButtonClick(wxCommandEvent& event);

    std::unique_ptr<wxBitmap> swatch;
    wxDECLARE_EVENT_TABLE();
};

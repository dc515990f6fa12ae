#include "dialogs/FakeColourPicker.h"

#include <cmath>
#include <limits>

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/image.h>

namespace {

// The low byte of the truncated component times 255. A product beyond int's
// range (a colour from a damaged file) is taken as int's nearest end, so it
// gives 255 above and 0 below; NaN gives 0. Converting it as it is would be
// undefined.
unsigned char componentByte(float value) {
    float const product = value * 255.0f;
    // 2^31, exact as a float: products from -2^31 up to below it truncate into int.
    float const intEnd = 2147483648.0f;
    int truncated = 0;
    if (std::isnan(product)) {
        truncated = 0;
    } else if (product >= intEnd) {
        truncated = std::numeric_limits<int>::max();
    } else if (product < -intEnd) {
        truncated = std::numeric_limits<int>::min();
    } else {
        truncated = static_cast<int>(product);
    }
    return static_cast<unsigned char>(truncated & 0xff);
}

}  // namespace

wxColour toWxColour(OrvantisRGBColor const& colour) {
    return wxColour(componentByte(colour.red), componentByte(colour.green), componentByte(colour.blue), 255);
}

OrvantisRGBColor toOrvantisColor(wxColour const& colour) {
    OrvantisRGBColor result;
    result.red = colour.Red() / 255.0f;
    result.green = colour.Green() / 255.0f;
    result.blue = colour.Blue() / 255.0f;
    return result;
}

wxBEGIN_EVENT_TABLE(FakeColourPicker, wxBitmapButton)
    EVT_BUTTON(wxID_ANY, FakeColourPicker::onButtonClick)
wxEND_EVENT_TABLE()

FakeColourPicker::FakeColourPicker(wxWindow* parent, int id, wxColour const& colour, wxPoint const& pos,
                                   wxSize const& size, int /*style*/) {
    setCurrentColor(colour);
    Create(parent, id, *swatch, pos, size, wxBU_AUTODRAW);
}

FakeColourPicker::~FakeColourPicker() = default;

void FakeColourPicker::setCurrentColor(wxColour const& colour) {
    currentColor = colour;
    wxImage image(SWATCH_SIDE, SWATCH_SIDE, false);
    image.SetRGB(wxRect(0, 0, SWATCH_SIDE, SWATCH_SIDE), colour.Red(), colour.Green(), colour.Blue());
    // The new swatch exists before the old one goes.
    auto fresh = std::make_unique<wxBitmap>(image);
    swatch = std::move(fresh);
}

void FakeColourPicker::showColour(wxColour const& colour) {
    setCurrentColor(colour);
    SetBitmapLabel(*swatch);
    Refresh(true);
}

void FakeColourPicker::onButtonClick(wxCommandEvent&) {
    wxColourData data;
    data.SetColour(currentColor);
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() == wxID_OK) {
        showColour(dialog.GetColourData().GetColour());
    }
}

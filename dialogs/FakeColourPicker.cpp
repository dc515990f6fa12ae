#include "dialogs/FakeColourPicker.h"

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/image.h>

wxColour toWxColour(OrvantisRGBColor const& colour) {
    auto component = [](float value) { return static_cast<unsigned char>(static_cast<int>(value * 255.0f) & 0xff); };
    return wxColour(component(colour.red), component(colour.green), component(colour.blue), 255);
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

#include "panels/InfoPane.h"

#include "render/StyleTables.h"

wxFont InfoPane::LABELS_WX_FONT[LABELS_LAYER_COUNT];
wxColour InfoPane::LABELS_WX_COLOR[LABELS_LAYER_COUNT];
bool InfoPane::wxLabelInitialised = false;

namespace {

unsigned char colourByte(float component) {
    return static_cast<unsigned char>(static_cast<int>(component * 255.0) & 0xff);
}

int clampedLayer(LabelsLayer layer) {
    int l = static_cast<int>(layer);
    return l < 0 ? 0 : (l >= LABELS_LAYER_COUNT ? LABELS_LAYER_COUNT - 1 : l);
}

}  // namespace

void InfoPane::initWxLabels() {
    if (wxLabelInitialised) return;
    for (int l = 0; l < LABELS_LAYER_COUNT; ++l) {
        OrvantisRGBColor const* c = GET_LABEL_FONT_COLOR(static_cast<LabelsLayer>(l));
        if (c) LABELS_WX_COLOR[l] = wxColour(colourByte(c->red), colourByte(c->green), colourByte(c->blue), 255);
        wxFont& font = LABELS_WX_FONT[l];
        switch (LABEL_FONT_TYPE[l]) {
        case FT_TIMES: font.SetFamily(wxFONTFAMILY_ROMAN); break;
        case FT_TIMES_ITALIC:
            font.SetFamily(wxFONTFAMILY_ROMAN);
            font.SetStyle(wxFONTSTYLE_ITALIC);
            break;
        case FT_TIMES_BOLD:
            font.SetFamily(wxFONTFAMILY_ROMAN);
            font.SetWeight(wxFONTWEIGHT_BOLD);
            break;
        case FT_TIMES_BOLD_ITALIC:
            font.SetFamily(wxFONTFAMILY_ROMAN);
            font.SetStyle(wxFONTSTYLE_ITALIC);
            font.SetWeight(wxFONTWEIGHT_BOLD);
            break;
        case FT_ARIAL: font.SetFamily(wxFONTFAMILY_DEFAULT); break;
        case FT_ARIAL_BOLD:
            font.SetFamily(wxFONTFAMILY_DEFAULT);
            font.SetWeight(wxFONTWEIGHT_BOLD);
            break;
        default: break;
        }
    }
    wxLabelInitialised = true;
}

wxFont& InfoPane::GET_LABEL_WX_FONT(LabelsLayer layer) {
    initWxLabels();
    return LABELS_WX_FONT[clampedLayer(layer)];
}

wxColour& InfoPane::GET_LABEL_WX_COLOR(LabelsLayer layer) {
    initWxLabels();
    return LABELS_WX_COLOR[clampedLayer(layer)];
}

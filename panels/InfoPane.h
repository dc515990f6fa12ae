#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#include "core/OrvantisLayer.h"

// The toolkit fonts and colours of the map's label style per label layer, shared
// by the panels and the legend. Filled once, on first use, on the GUI thread.
// A layer outside the table is clamped to it.
class InfoPane {
public:
    static void initWxLabels();
    static wxFont& GET_LABEL_WX_FONT(LabelsLayer layer);
    static wxColour& GET_LABEL_WX_COLOR(LabelsLayer layer);

private:
    static wxFont LABELS_WX_FONT[LABELS_LAYER_COUNT];
    static wxColour LABELS_WX_COLOR[LABELS_LAYER_COUNT];
    static bool wxLabelInitialised;
};

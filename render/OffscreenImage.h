#pragma once

// The map of a model's view rendered offscreen at the model's device size, for
// image export and printing: the layers, the selection when asked for, the
// bookmarks, a labelled view's labels and the overlays.

class CustomSites;
class GeneralDataRenderer;
class LabelizedView;
class MapModel;
class OrvantisRGBColor;
class wxDC;
class wxImage;
class wxWindow;

// Where the result goes: an image (the other fields unread), or a device
// context with the rectangle the picture is scaled to.
struct OffscreenImageDestinationInfo {
    wxImage* image;
    int x;
    int y;
    int width;
    int height;
    wxDC* dc;
};

// window: the offscreen context is made current on its OpenGL canvas (itself
// or a descendant); without one, on a surfaceless display. view null: no
// labels and no frame; selectionColours null: no selection highlight. A size
// OpenGL cannot render is reported and nothing is drawn. Always 0.
int GetOffscreenImageGeneric(wxWindow* window, MapModel const& model, CustomSites const& sites,
                             LabelizedView const* view, GeneralDataRenderer& renderer,
                             OffscreenImageDestinationInfo const& dest, OrvantisRGBColor const** selectionColours);

// Creates image at the model's device size and renders into it; rows come
// bottom row first, as OpenGL reads them. A refused size leaves image unmade.
int GetImage(wxWindow* window, wxImage& image, MapModel const& model, CustomSites const& sites,
             LabelizedView const* view, GeneralDataRenderer& renderer, OrvantisRGBColor const** selectionColours);

// Renders without selection, scales to width x height and draws it upright on dc at (x, y).
int GetPrintImage(int x, int y, int width, int height, wxWindow* window, MapModel const& model,
                  CustomSites const& sites, LabelizedView const* view, GeneralDataRenderer& renderer, wxDC* dc);

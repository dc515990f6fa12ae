#pragma once

#include <wx/string.h>

class CustomSites;
class GeneralDataRenderer;
class LabelizedView;
class MapModel;
class wxImage;
class wxWindow;

// Image export of a map view: the path is asked for through FilePathChooser,
// the view rendered offscreen at the model's device size and saved in the
// format of the file's extension (PNG, JPEG or BMP).
//
// Failure policy: a cancelled choice does nothing; a size the renderer refuses
// and a failed save are told to the user in a message box naming the file,
// and nothing is written in place of the image.

// The wildcard of the export dialog, translated; its filter order is the
// order of exportExtension.
wxString exportWildcard();

// "png", "jpg" or "bmp" for the export wildcard's filters; "png" out of range.
wxString exportExtension(int filterIndex);

// path as chosen, with the chosen filter's extension added when its file name
// has none.
wxString withExportExtension(wxString const& path, int filterIndex);

// The model's view with the bookmarks, view's labels (view may be null) and
// the overlays, upright, without selection. Not IsOk() when the renderer
// refused the size.
wxImage renderUprightMapImage(wxWindow* window, MapModel const& model, CustomSites const& sites,
                              LabelizedView const* view, GeneralDataRenderer& renderer);

// Saves image to path in the format of its extension; false, after telling the
// user which file could not be written, when it fails.
bool saveExportedImage(wxImage const& image, wxString const& path);

// The whole command: asks for the path (dialog parent: parent, default file
// name: defaultFile), shows the busy cursor while it renders (on window's
// OpenGL context) and saves. True when the image was written.
bool exportMapImage(wxWindow* parent, wxString const& defaultFile, wxWindow* window, MapModel const& model,
                    CustomSites const& sites, LabelizedView const* view, GeneralDataRenderer& renderer);

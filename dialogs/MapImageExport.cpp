/*
 * Runs the export command: it asks for a path through the file chooser, adds the chosen filter's
 * extension when the name has none, renders the map offscreen and flips it upright, then saves it
 * in the format wxWidgets picks from the extension. The command and saveExportedImage both write
 * through writeImage and report a failure in the same message box naming the file. Image handlers
 * are registered when a write needs them, so the outcome does not depend on start-up order.
 */
#include "dialogs/MapImageExport.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "dialogs/FilePathChooser.h"
#include "render/MapModel.h"
#include "render/OffscreenImage.h"

namespace {

// Registered once, so that exports work whatever the program registered at start-up.
void ensureImageHandlers() {
    // Checking first keeps repeated exports from adding a second handler of the same type; BMP
    // needs no check because wxImage always has its BMP handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) {
        wxImage::AddHandler(new wxJPEGHandler);
    }
}

void tellNotSaved(wxString const& path) {
    // The path is appended rather than formatted, so a '%' in a file name shows as typed.
    wxMessageBox(wxGetTranslation("The image could not be saved to this file:") + "\n" + path,
                 wxGetTranslation("Export view"), wxOK | wxICON_ERROR);
}

}  // namespace

wxString exportWildcard() {
    return wxGetTranslation(
        "Portable Network Graphics (*.png)|*.png|JPEG Image (*.jpg)|*.jpg|Bitmap Image File (*.bmp)|*.bmp");
}

wxString exportExtension(int filterIndex) {
    // Filter 0 is PNG, 1 JPEG and 2 BMP; -1 or any other index falls back to PNG.
    switch (filterIndex) {
    case 1:
        return "jpg";
    case 2:
        return "bmp";
    default:
        return "png";
    }
}

wxString withExportExtension(wxString const& path, int filterIndex) {
    // For example, "map" with filter 1 becomes "map.jpg", but "map.png" with filter 1 stays
    // "map.png", so a typed extension decides the format. An empty path stays empty, so it still
    // reads as a cancel.
    if (path.empty() || wxFileName(path).HasExt()) {
        return path;
    }
    return path + "." + exportExtension(filterIndex);
}

wxImage renderUprightMapImage(wxWindow* window, MapModel const& model, CustomSites const& sites,
                              LabelizedView const* view, GeneralDataRenderer& renderer) {
    wxImage image;
    GetImage(window, image, model, sites, view, renderer, nullptr);
    // A refused render stays not IsOk and goes back unchanged, so writeImage reports it as a
    // failed save.
    if (image.IsOk()) {
        // offscreen rows come bottom row first
        image = image.Mirror(false);
    }
    return image;
}

namespace {

bool writeImage(wxImage const& image, wxString const& path) {
    ensureImageHandlers();
    // The toolkit's own message would name the handler, not the file.
    wxLogNull quiet;
    // IsOk is tested first, so a refused render never reaches SaveFile; SaveFile chooses its
    // handler from the path's extension.
    return image.IsOk() && image.SaveFile(path);
}

}  // namespace

bool saveExportedImage(wxImage const& image, wxString const& path) {
    bool const saved = writeImage(image, path);
    if (!saved) {
        tellNotSaved(path);
    }
    return saved;
}

bool exportMapImage(wxWindow* parent, wxString const& defaultFile, wxWindow* window, MapModel const& model,
                    CustomSites const& sites, LabelizedView const* view, GeneralDataRenderer& renderer) {
    FilePathRequest request{parent,          wxGetTranslation("Export view"), wxString(), defaultFile,
                            exportWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, 0};
    FilePathChoice choice = FilePathChooser::current().choose(request);
    // An empty path means the user cancelled, which is neither saved nor reported.
    if (choice.path.empty()) {
        return false;
    }
    wxString const path = withExportExtension(choice.path, choice.filterIndex);
    bool saved;
    {
        wxBusyCursor busy;
        saved = writeImage(renderUprightMapImage(window, model, sites, view, renderer), path);
    }
    if (!saved) {
        tellNotSaved(path);
    }
    return saved;
}

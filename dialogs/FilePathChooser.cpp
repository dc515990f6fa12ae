/*
 * Hands save and open commands the chooser set by install, or when none is set, a file-scope
 * chooser that runs the toolkit's modal file dialog with the request's arguments.
 */
#include "dialogs/FilePathChooser.h"

#include <wx/filedlg.h>

namespace {

class DialogFilePathChooser : public FilePathChooser {
public:
    FilePathChoice choose(FilePathRequest const& request) override {
        wxFileDialog dialog(request.parent, request.message, request.defaultDir, request.defaultFile,
                            request.wildcard, request.style);
        dialog.SetFilterIndex(request.filterIndex);
        if (dialog.ShowModal() != wxID_OK) {
            // A cancelled dialog gives an empty path and returns the requested filter index
            // unchanged.
            return {wxString(), request.filterIndex};
        }
        return {dialog.GetPath(), dialog.GetFilterIndex()};
    }
};

DialogFilePathChooser fileDialog;
FilePathChooser* installed = nullptr;

}  // namespace

FilePathChooser& FilePathChooser::current() {
    return installed ? *installed : fileDialog;
}

void FilePathChooser::install(FilePathChooser* chooser) {
    installed = chooser;
}

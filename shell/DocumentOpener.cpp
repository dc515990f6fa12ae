/*
 * Checks that the document exists, then starts xdg-open asynchronously and hands it a
 * heap-allocated process object that outlives this call. That object reports a failing exit when
 * the opener ends and then deletes itself. When the opener cannot be started at all, the object is
 * deleted at once instead.
 */
#include "shell/DocumentOpener.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "core/Paths.h"

namespace {

void showFailure(wxString const& format, wxString const& path, wxWindow* parent) {
    wxMessageBox(wxString::Format(format, path), wxGetTranslation("Documents"), wxOK | wxICON_ERROR, parent);
}

// Reports a non-zero exit of the opener when it ends, then deletes itself.
class OpenerProcess : public wxProcess {
public:
    OpenerProcess(wxString const& path, wxWindow* parent) : path(path), parent(parent) {}

    // status is the opener's exit code; 0 means success, and any other value shows the box.
    void OnTerminate(int, int status) override {
        if (status != 0) {
            showFailure(wxGetTranslation("The document %s could not be opened."), path, parent.get());
        }
        delete this;
    }

private:
    wxString path;
    // A weak reference: if the parent window is destroyed before the opener ends, get() returns
    // null and the box opens without a parent.
    wxWeakRef<wxWindow> parent;
};

}  // namespace

bool DocumentOpener::open(std::string const& path, wxWindow* parent) {
    wxString name = fromFileNameBytes(path);
    if (!wxFileName::FileExists(name)) {
        showFailure(wxGetTranslation("The document %s could not be found."), name, parent);
        return false;
    }
    wxString opener = "xdg-open";
    wchar_t const* argv[] = {opener.wc_str(), name.wc_str(), nullptr};
    OpenerProcess* process = new OpenerProcess(name, parent);
    if (wxExecute(argv, wxEXEC_ASYNC, process) == 0) {
        // Not started: OnTerminate will not come.
        delete process;
        showFailure(wxGetTranslation("The document %s could not be opened."), name, parent);
        return false;
    }
    return true;
}

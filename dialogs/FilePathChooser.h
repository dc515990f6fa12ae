#pragma once

#include <wx/string.h>

class wxWindow;

// What a save or open command asks for: the arguments of the toolkit's file
// dialog.
struct FilePathRequest {
    wxWindow* parent;  // borrowed; may be null
    wxString message;
    wxString defaultDir;
    wxString defaultFile;
    wxString wildcard;
    long style;
    int filterIndex;
};

// The user's answer: an empty path means cancelled. filterIndex is the filter
// chosen last, so a name typed without extension can be given that filter's.
struct FilePathChoice {
    wxString path;
    int filterIndex;
};

// Chooses the file of a save or open command. The application asks through
// the toolkit's file dialog; tests install a chooser of their own, since the
// platform's dialog cannot be filled in from a test.
class FilePathChooser {
public:
    virtual ~FilePathChooser() = default;
    virtual FilePathChoice choose(FilePathRequest const& request) = 0;

    // The installed chooser, or the file dialog when none is.
    static FilePathChooser& current();
    // chooser is borrowed until replaced; null brings back the file dialog.
    static void install(FilePathChooser* chooser);
};

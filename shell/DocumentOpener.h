#pragma once

#include <string>

class wxWindow;

// Opens a document with the desktop's opener, xdg-open, started with an
// argument vector (no shell ever sees the path) and without waiting for it.
//
// Failure policy: every failure is shown to the user in a message box naming
// the file: a document that does not exist (the opener is then not started),
// an opener that cannot be started, and an opener that ends with a non-zero
// status (reported when it ends, from the event loop).
class DocumentOpener {
public:
    // parent: the message boxes' parent (borrowed, may be null).
    // False when the document was missing or the opener could not be started.
    static bool open(std::string const& path, wxWindow* parent);
};

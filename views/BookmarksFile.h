#pragma once

#include <string>

class CustomSites;

// The bookmarks file of the user data directory: the bookmarks that belong to
// no custom view, as bookmark records of the current view-file format (text
// encoding), one after another with no header.
//
// Failure policy: nothing the user made is lost.
// - read(): a missing file gives no bookmarks and no message. A file that
//   exists but cannot be opened or holds a damaged record keeps the sound
//   records read before the damage, writes an "ERROR: " line, and is moved
//   aside (to "<path>.unreadable", or "<path>.unreadable<n>" when that name is
//   taken) so that the next write cannot replace it. If it cannot be moved,
//   write() refuses to replace it.
// - write(): the records go to a temporary file of the write's own in the
//   same directory (writeReplacing), which is flushed to disk and checked,
//   then renamed over the file; two instances saving at once leave one
//   complete file. A failure keeps the old file, removes the temporary one,
//   writes an "ERROR: " line and returns false.
class BookmarksFile {
public:
    explicit BookmarksFile(std::string const& path) : path(path) {}

    // Adds the file's bookmarks to the store (notifying each as usual).
    // False when the file existed and was not read whole.
    bool read(CustomSites& sites);
    bool write(CustomSites const& sites);

    std::string const& getPath() const { return path; }
    // Where an unreadable file was put, empty when none was.
    std::string const& getSetAsidePath() const { return setAsidePath; }

private:
    void setAside();

    std::string path;
    std::string setAsidePath;
    // An unreadable file stayed at path: writing would destroy it.
    bool keepExisting = false;
};

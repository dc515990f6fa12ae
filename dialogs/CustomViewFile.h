#pragma once

#include <string>
#include <vector>

class OverlayViewManager;
class OverlayViewModel;

// A custom-view file: custom-view records of the view-file format one after
// another, with no header. This program writes the text encoding (version 2);
// reading takes the version from the file's first bytes, so files of the older
// binary encoding load too.
//
// Failure policy: nothing the user made is lost.
// - write(): the records go to a temporary file of the write's own beside the
//   file (writeReplacing), which is flushed to disk and checked, then renamed
//   over path. On failure the old file stays, the temporary one is removed,
//   one "ERROR: " line names the file and the result is false.
// - read(): views are added one by one through the custom-view model, which
//   checks each record whole before it adds anything. Reading stops at the
//   first damaged record, keeping the views read before it; a view whose name
//   is in use is not added and reading goes on.
class CustomViewFile {
public:
    struct ReadResult {
        bool opened = false;                // the file could be opened
        bool damaged = false;               // not a custom-view file, or reading stopped at a damaged record
        int added = 0;                      // views added
        std::vector<std::string> skipped;   // names in use, in file order
    };

    explicit CustomViewFile(std::string path) : path(std::move(path)) {}

    // The named views in that order; a name that is no custom view writes nothing.
    bool write(OverlayViewManager const& manager, std::vector<std::string> const& names) const;
    ReadResult read(OverlayViewModel& model) const;

    std::string const path;
};

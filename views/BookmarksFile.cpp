/*
 * Loads and saves the bookmarks in the text view encoding of the current format version and
 * protects a file it could not read. read() reports whether the file was read whole; if not,
 * setAside() renames it, or, when that fails, sets keepExisting so that write() refuses to replace
 * it. Saving goes through writeReplacing.
 */
#include "views/BookmarksFile.h"

#include "views/ReplacingFileWrite.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

#include "core/Diagnostics.h"
#include "views/OrvantisIO.h"
#include "views/TextOrvantisReader.h"
#include "views/TextOrvantisWriter.h"

namespace {

// Any stat failure counts as a missing file, so read() then returns true without opening anything.
bool exists(std::string const& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// How many numbered names to try for a file set aside before giving up.
const int SET_ASIDE_ATTEMPTS = 100;

}  // namespace

bool BookmarksFile::read(CustomSites& sites) {
    if (!exists(path)) return true;
    std::ifstream in(path, std::ios::binary);
    bool whole = false;
    if (in.is_open()) {
        TextOrvantisReader reader(in);
        OrvantisIO(OrvantisIO::CURRENT_VERSION).readGeneralCustomSites(reader, sites);
        // hasFailed() covers a failed stream and a refused value alike. Bookmarks added before the
        // damage stay in the store.
        whole = !reader.hasFailed();
    }
    if (whole) return true;
    in.close();
    setAside();
    return false;
}

void BookmarksFile::setAside() {
    // Tries ".unreadable", then ".unreadable1" up to ".unreadable99". A taken name moves on, but a
    // rename that fails on a free name ends the loop at once.
    for (int attempt = 0; attempt < SET_ASIDE_ATTEMPTS; ++attempt) {
        std::string candidate = path + ".unreadable" + (attempt == 0 ? std::string() : std::to_string(attempt));
        if (exists(candidate)) continue;
        if (std::rename(path.c_str(), candidate.c_str()) == 0) {
            setAsidePath = candidate;
            logError("ERROR: Bookmarks file " + path + " could not be read whole; kept as " + candidate);
            return;
        }
        break;
    }
    // Reached both when all 100 names are taken and when the rename failed.
    keepExisting = true;
    logError("ERROR: Bookmarks file " + path + " could not be read whole and could not be set aside; it will not be replaced");
}

bool BookmarksFile::write(CustomSites const& sites) {
    if (keepExisting) {
        logError("ERROR: Bookmarks not saved: " + path + " could not be read and is kept");
        return false;
    }
    // A failed write leaves keepExisting unchanged, so a later write is still tried.
    bool const saved = writeReplacing(path, [&sites](TextOrvantisWriter& writer) {
        OrvantisIO(OrvantisIO::CURRENT_VERSION).writeGeneralCustomSites(writer, sites);
    });
    if (!saved) {
        logError("ERROR: Bookmarks not saved: cannot write " + path);
        return false;
    }
    return true;
}

/*
 * Saves and loads custom views at a file path. write hands a text writer to writeReplacing, and
 * the manager emits each named view into it. read detects the encoding version, then loops while a
 * record follows, peeking at each record's name before the model consumes the record. The helpers
 * build a fresh reader for the version on every check or peek, so no reader outlives one call.
 */
#include "dialogs/CustomViewFile.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <memory>
#include <sys/stat.h>

#include "core/Diagnostics.h"
#include "views/BinaryOrvantisReader.h"
#include "views/OrvantisIO.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"
#include "views/ReplacingFileWrite.h"
#include "views/TextOrvantisReader.h"
#include "views/TextOrvantisWriter.h"

namespace {

std::unique_ptr<OrvantisReader> readerFor(std::istream& in, int version) {
    // Versions below 2 are binary; 2 and later are text.
    if (version < 2) {
        return std::make_unique<BinaryOrvantisReader>(in);
    }
    return std::make_unique<TextOrvantisReader>(in);
}

// The name of the record at the stream's position (its second value, after
// the year), the stream left where it was.
std::string recordName(std::istream& in, int version) {
    std::streampos start = in.tellg();
    std::string name;
    {
        // The scope ends this reader before the stream is rewound.
        std::unique_ptr<OrvantisReader> reader = readerFor(in, version);
        int year = 0;
        reader->readInt(year);
        reader->readString(name);
    }
    // Reading may have set eof or fail bits, and seekg does not move a failed stream, so the bits
    // are cleared first.
    in.clear();
    in.seekg(start);
    return name;
}

// Whether another record follows; white space after the last text record
// ends the file as well.
bool moreRecords(std::istream& in, int version) { return readerFor(in, version)->canRead(); }

}  // namespace

bool CustomViewFile::write(OverlayViewManager const& manager, std::vector<std::string> const& names) const {
    bool const saved = writeReplacing(path, [&](TextOrvantisWriter& writer) {
        for (std::string const& name : names) {
            manager.saveCustomView(name, writer);
        }
    });
    if (!saved) {
        logError("ERROR: Custom views not saved: cannot write " + path);
        return false;
    }
    return true;
}

CustomViewFile::ReadResult CustomViewFile::read(OverlayViewModel& model) const {
    ReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        logError("ERROR: Cannot open custom-view file " + path);
        return result;
    }
    result.opened = true;
    int const version = OrvantisIO::customViewFileVersion(in);
    if (version < 0) {
        logError("ERROR: Not a custom-view file: " + path);
        result.damaged = true;
        return result;
    }
    while (moreRecords(in, version)) {
        // The name is taken before loadView, because loadView moves the stream past the record.
        std::string name = recordName(in, version);
        // 0 means the view was added, 1 that its name is already in use, and any other value a
        // damaged record.
        int added = model.loadView(in, version);
        if (added == 0) {
            ++result.added;
        } else if (added == 1) {
            result.skipped.push_back(name);
        } else {
            // For example, after 3 views added and 1 skipped, the message reads "stopped after 4
            // views".
            logError("ERROR: Damaged custom-view file " + path + ": reading stopped after " +
                     std::to_string(result.added + result.skipped.size()) + " views");
            result.damaged = true;
            break;
        }
    }
    return result;
}

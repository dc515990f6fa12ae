// The XPM loader on image arrays made from the input.
//
// Input: the array's strings, one a line (as they stand between the quotes
// of an XPM array). The loader's contract is an array holding every line its
// header names; where the input holds fewer, empty strings fill the array up
// to that count (the rows of an image whose pixels are all missing), up to a
// bound above which the input is skipped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/SilentDiagnosticSink.h"
#include "render/XPMDataLoader.h"

namespace {

const long MAX_FILLED_LINES = 1 << 16;

// Colour count plus height as the header states them: its first three
// fields, separated by single spaces or tabs, read as numbers. A count the
// loader reads shorter (it keeps 49 characters a field) only lowers what it
// needs; a header it refuses needs no other line.
long namedLines(std::string const& header) {
    std::string fields[3];
    int field = 0;
    for (char c : header) {
        if (c == ' ' || c == '\t') {
            if (++field == 3) {
                break;
            }
        } else {
            fields[field] += c;
        }
    }
    long total = 0;
    for (int i = 1; i < 3; ++i) {
        long value = std::strtol(fields[i].c_str(), nullptr, 10);
        if (value > MAX_FILLED_LINES) {
            return MAX_FILLED_LINES + 1;
        }
        total += value > 0 ? value : 0;
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    SilentDiagnosticSink::installForProcess();
    std::string text(reinterpret_cast<char const*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    long named = namedLines(lines[0]);
    if (named > MAX_FILLED_LINES) {
        return -1;  // not worth keeping in the corpus
    }
    if (std::size_t(named) + 1 > lines.size()) {
        lines.resize(std::size_t(named) + 1);
    }
    std::vector<char const*> array;
    for (std::string const& line : lines) {
        array.push_back(line.c_str());
    }
    XPMDataLoader loader;
    XPMErrorCode code = loader.LoadData(array.data());
    if (code == XPM_LOADED && loader.isLoaded()) {
        // Every pixel is there to read.
        std::uint8_t const* pixels = loader.getPixels();
        std::size_t bytes = std::size_t(loader.getWidth()) * std::size_t(loader.getHeight()) * 4;
        volatile std::uint8_t sum = 0;
        for (std::size_t i = 0; i < bytes; i += 61) {
            sum = sum + pixels[i];
        }
        if (bytes > 0) {
            sum = sum + pixels[bytes - 1];
        }
    }
    return 0;
}

// Drawing files played by the chunked reader into the recording drawer (no
// OpenGL needed), the commands also played straight from a buffer of exactly
// their size, and the recording played again: no read may pass the bytes
// held, whatever the damage.
//
// Input: see DrawingFileInput (first byte: where the commands start).

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/DrawingFileInput.h"
#include "fuzz/SilentDiagnosticSink.h"
#include "render/BinaryGLGeometryDrawer.h"
#include "render/GlDataFile.h"

namespace {

std::string play(char* data, int length) {
    std::ostringstream out;
    BinaryGLGeometryDrawer drawer(&out);
    int position = 0;
    while (position < length) {
        int before = position;
        drawer.drawGlCommandsBuffer(data, length, &position);
        if (position == before) {
            ++position;  // past an end marker, as a reader of several lists would
        }
    }
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    SilentDiagnosticSink::installForProcess();
    DrawingFileInput file(data, size, DrawingFileInput::Layout::MayPad);

    std::ostringstream recorded;
    BinaryGLGeometryDrawer drawer(&recorded);
    drawGlDataFile(drawer, file.path());

    std::vector<char> exact(file.commands().begin(), file.commands().end());
    play(exact.data(), int(exact.size()));

    std::string again = recorded.str();
    std::vector<char> replay(again.begin(), again.end());
    play(replay.data(), int(replay.size()));
    return 0;
}

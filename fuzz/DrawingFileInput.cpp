/*
 * Writes each fuzz input to a temporary file named by the process id, with or without padding in
 * front, and removes the file when the input is destroyed. The padding is made only of line-width
 * commands and empty point primitives.
 */
#include "fuzz/DrawingFileInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "render/GlDataFile.h"
#include "render/GlOpCodec.h"

namespace {

// Padding of exactly `length` bytes (at least 12) made of line widths (5 bytes)
// and empty point primitives (4 bytes): any length is 5a + 4b with b < 5.
std::string padding(int length) {
    std::string bytes;
    // pairs makes 4 * pairs match length modulo 5: for 13, pairs = 52 % 5 = 2 and widths = (13 -
    // 8) / 5 = 1, giving 5 + 8 = 13 bytes.
    int pairs = (length * 4) % 5;
    int widths = (length - 4 * pairs) / 5;
    char width[5] = {'w'};
    glop::putFloat32(width + 1, 1.0f);
    char pair[4] = {'b', 0, 0, 'e'};  // glBegin(GL_POINTS), glEnd
    for (int i = 0; i < widths; ++i) {
        bytes.append(width, sizeof width);
    }
    for (int i = 0; i < pairs; ++i) {
        bytes.append(pair, sizeof pair);
    }
    return bytes;
}

std::string temporaryPath() {
    char const* dir = std::getenv("TMPDIR");
    // The pid keeps processes fuzzing at the same time apart; an unset or empty TMPDIR falls back
    // to /tmp.
    return std::string(dir && *dir ? dir : "/tmp") + "/tamberin-fuzz-" + std::to_string(getpid()) + ".dat";
}

}  // namespace

DrawingFileInput::DrawingFileInput(std::uint8_t const* data, std::size_t size, Layout layout)
    : filePath(temporaryPath()) {
    std::string content;
    if (size > 0) {
        // The first byte only chooses the layout and is never written as a command.
        commandBytes.assign(reinterpret_cast<char const*>(data + 1), size - 1);
        if (layout == Layout::MayPad && data[0] >= 0x80) {
            int const limit = GL_DATA_CHUNK_SIZE - GL_DATA_CHUNK_MARGIN;
            // The low six bits place the commands anywhere from 40 bytes before the limit to 23
            // bytes after it.
            content = padding(limit - 40 + (data[0] & 0x3f));
        }
    }
    content += commandBytes;
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
}

DrawingFileInput::~DrawingFileInput() {
    // Removing the file here leaves nothing behind after each run.
    std::remove(filePath.c_str());
}

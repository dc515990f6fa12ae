/*
 * Maps a layer and year to a drawing-file path and plays that file into a GeometryDrawer in
 * fixed-size chunks. Each round fills the buffer and plays the commands that start before the
 * margin. It then moves the unplayed tail to the front and reads new bytes after it. A command
 * that crosses a chunk boundary is therefore played whole in the next round.
 */
#include "render/GlDataFile.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "core/Diagnostics.h"
#include "core/Paths.h"
#include "render/GeometryDrawer.h"

// Indexed by OrvantisLayer; a null entry makes GET_GL_DATA_FILENAME return an empty path.
char const* const GL_FILENAMES[ORVANTIS_LAYER_COUNT] = {
    "a1d.dat",  "a2d.dat",  "a3d.dat",  "a4d.dat",  "a5d.dat",  "a6d.dat",  "a7d.dat",  nullptr,
    nullptr,    nullptr,    "b1d.dat",  "b2d.dat",  "b3d.dat",  "c1d.dat",  "c2d.dat",  "c3d.dat",
    "d1d.dat",  "c4d.dat",  "d2d.dat",  "d3d.dat",  "d4d.dat",  "d5d.dat",  "d6d.dat",  "d7d.dat",
    "d8d.dat",  "d9d.dat",  "d10d.dat", "d11d.dat", "d12d.dat", nullptr,    "e1d.dat",  "e2d.dat",
    "e3d.dat",  "e4d.dat",  "e5d.dat",  "e6d.dat",  "e7d.dat",  "e8d.dat",  "e9d.dat",  "e10d.dat",
    "e11d.dat", "e12d.dat", "e13d.dat", "e14d.dat", "e15d.dat", "e16d.dat", "e17d.dat", "e18d.dat",
    "e19d.dat", "e20d.dat", "e21d.dat", "e22d.dat"};

std::string GET_GL_DATA_FILENAME(int year, OrvantisLayer layer) {
    if (layer < 0 || layer >= ORVANTIS_LAYER_COUNT || !GL_FILENAMES[layer]) {
        return std::string();
    }
    std::string path = DATA_DIRECTORY_RELATIVE + "/";
    // GlFileGenerator writes the year-independent files under year -1, which gives the bare file
    // name.
    if (year != -1) {
        path += std::to_string(year) + "_";
    }
    return path + GL_FILENAMES[layer];
}

bool drawGlDataFile(GeometryDrawer& drawer, int year, OrvantisLayer layer) {
    std::string path = GET_GL_DATA_FILENAME(year, layer);
    if (path.empty()) {
        return false;
    }
    return drawGlDataFile(drawer, path);
}

bool drawGlDataFile(GeometryDrawer& drawer, std::string const& path) {
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) {
        return false;
    }
    std::vector<char> buffer(GL_DATA_CHUNK_SIZE);
    // Commands that start before limit are played, and their operands may reach up to 20 bytes
    // further while staying inside the buffer.
    const int limit = GL_DATA_CHUNK_SIZE - GL_DATA_CHUNK_MARGIN;
    int carried = 0;
    while (true) {
        in.read(buffer.data() + carried, GL_DATA_CHUNK_SIZE - carried);
        int chunk = int(in.gcount());
        bool failed = in.bad() || (in.fail() && !in.eof());
        if (failed) {
            DiagnosticLine(DiagnosticLevel::Error) << "ERROR: Error while reading 1 " << (in.bad() ? 1 : 0);
        }
        // For the final piece, all bytes held are played with dataEnd equal to held, so no operand
        // is read past the data actually read.
        if (in.eof() || failed || in.peek() == std::char_traits<char>::eof()) {
            int held = carried + chunk;
            int position = 0;
            drawer.drawGlCommandsBuffer(buffer.data(), held, &position, held);
            break;
        }
        int position = 0;
        drawer.drawGlCommandsBuffer(buffer.data(), limit, &position, GL_DATA_CHUNK_SIZE);
        if (position < limit) {
            break;  // an end marker
        }
        // For example, a stop at 65530 carries 6 bytes to the front, and the next read fills the
        // 65530 bytes after them.
        carried = GL_DATA_CHUNK_SIZE - position;
        std::memmove(buffer.data(), buffer.data() + position, carried);
    }
    return true;
}

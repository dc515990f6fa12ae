#pragma once

// A fuzz input laid out as a drawing file on disk, so that the chunked reader
// plays it. Its first byte chooses where the rest, the commands, start: below
// 0x80 at the file's start; otherwise, where the layout allows padding, after
// harmless commands that end a few bytes before or after the first chunk's
// play limit, so that short inputs also meet the chunk boundary (64 KiB
// inputs would fuzz far slower).

#include <cstddef>
#include <cstdint>
#include <string>

class DrawingFileInput {
public:
    enum class Layout { CommandsOnly, MayPad };

    // Writes the file; its path is the same for every input of a process.
    DrawingFileInput(std::uint8_t const* data, std::size_t size, Layout layout);
    ~DrawingFileInput();
    DrawingFileInput(DrawingFileInput const&) = delete;
    DrawingFileInput& operator=(DrawingFileInput const&) = delete;

    std::string const& path() const { return filePath; }
    // The commands of the input, without padding.
    std::string const& commands() const { return commandBytes; }

private:
    std::string filePath;
    std::string commandBytes;
};

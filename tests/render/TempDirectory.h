#pragma once

#include <string>

// A directory of its own under /tmp, removed with everything in it.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(TempDirectory const&) = delete;
    TempDirectory& operator=(TempDirectory const&) = delete;

    void write(std::string const& name, std::string const& content) const;
    bool exists(std::string const& name) const;
    std::string read(std::string const& name) const;
    // Copies a file into the directory under its own name.
    void copy(std::string const& source, std::string const& name) const;

    std::string path;
};

#pragma once

#include <string>
#include <vector>

// A new directory of its own under the system's temporary directory, removed
// with everything in it when the object goes. If it cannot be made the test
// fails at once (path is then empty and nothing is removed).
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
    std::string file(std::string const& name) const { return path + "/" + name; }
    // The names of the entries in the directory, sorted.
    std::vector<std::string> names() const;

    std::string path;
};

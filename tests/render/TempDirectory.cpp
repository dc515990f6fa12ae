/*
 * Creates a directory with a unique name under /tmp and falls back to /tmp itself when that fails.
 * Files are read, written, copied and tested by name relative to path. The destructor removes the
 * directory with rm -rf only when path carries the directory's prefix, so the fallback is left
 * alone.
 */
#include "tests/render/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <sys/stat.h>

TempDirectory::TempDirectory() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable array, not
    // a string literal.
    char pattern[] = "/tmp/tamberin-renderXXXXXX";
    char* made = mkdtemp(pattern);
    path = made ? made : "/tmp";
}

TempDirectory::~TempDirectory() {
    // rfind from position 0 is a prefix test.
    if (path.rfind("/tmp/tamberin-render", 0) == 0) {
        // The path is single-quoted for the shell.
        std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) {
            path.clear();
        }
    }
}

void TempDirectory::write(std::string const& name, std::string const& content) const {
    // An existing file of that name is truncated.
    std::ofstream out(path + "/" + name, std::ios::binary);
    out << content;
}

bool TempDirectory::exists(std::string const& name) const {
    struct stat info;
    return stat((path + "/" + name).c_str(), &info) == 0;
}

std::string TempDirectory::read(std::string const& name) const {
    std::ifstream in(path + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void TempDirectory::copy(std::string const& source, std::string const& name) const {
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(path + "/" + name, std::ios::binary);
    out << in.rdbuf();
}

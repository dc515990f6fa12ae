/*
 * Makes a unique directory with mkdtemp and removes its whole tree on destruction. Every file
 * helper resolves names through file(), so all reads and writes stay inside path. Filesystem
 * errors are taken through error_code overloads and never throw: a failed existence check is
 * false, an unreadable directory lists nothing.
 */
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>

TempDirectory::TempDirectory() {
    std::error_code error;
    // If the temporary directory cannot be found the error is ignored, and the pattern becomes
    // relative to the working directory.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "tamberin-testXXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
    if (char* made = mkdtemp(pattern.data())) {
        path = made;
    } else {
        ADD_FAILURE() << "cannot make a temporary directory from " << pattern;
    }
}

TempDirectory::~TempDirectory() {
    if (!path.empty()) {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path, error);
    }
}

void TempDirectory::write(std::string const& name, std::string const& content) const {
    // Opened in binary and truncating mode, so the file holds exactly content afterwards.
    std::ofstream out(file(name), std::ios::binary);
    out << content;
}

bool TempDirectory::exists(std::string const& name) const {
    std::error_code error;
    return std::filesystem::exists(file(name), error);
}

std::string TempDirectory::read(std::string const& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream content;
    // A missing file reads as an empty string.
    content << in.rdbuf();
    return content.str();
}

void TempDirectory::copy(std::string const& source, std::string const& name) const {
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(file(name), std::ios::binary);
    out << in.rdbuf();
}

std::vector<std::string> TempDirectory::names() const {
    std::vector<std::string> found;
    std::error_code error;
    // On an error the iterator is already at its end, so the list is empty.
    for (auto const& entry : std::filesystem::directory_iterator(path, error)) {
        found.push_back(entry.path().filename().string());
    }
    // Sorted because directory order is unspecified.
    std::sort(found.begin(), found.end());
    return found;
}

#pragma once

#include <memory>
#include <string>
#include <vector>

class SpatialiteConnection;

// A generated atlas opened read-only with the build's key, for checks in SQL.
class AtlasFile {
public:
    explicit AtlasFile(std::string const& path);
    ~AtlasFile();
    AtlasFile(AtlasFile const&) = delete;
    AtlasFile& operator=(AtlasFile const&) = delete;

    // The first column of the first row as an integer (0 when there is none).
    long long integer(std::string const& sql) const;
    double real(std::string const& sql) const;
    // Every row, its columns as text (blobs as hexadecimal), joined by '|'.
    std::vector<std::string> rows(std::string const& sql) const;
    // Every row's columns as raw bytes.
    std::vector<std::vector<std::string>> table(std::string const& sql) const;
    // A digest of the content of every table of the atlas (SpatiaLite's bookkeeping excluded).
    std::string digest() const;

private:
    std::unique_ptr<SpatialiteConnection> connection;
};

// Generates an atlas of the given kind into a new temporary directory; returns the file path.
std::string generateAtlas(std::string const& name, unsigned long long seed, bool small, bool faulty);

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

class SpatialiteConnection;

// A small keyed atlas database written by a test, with the schema the reader
// reads and plain geometry blobs made by GeomFromText.
class KeyedAtlasFixture {
public:
    // Creates <fresh temporary directory>/tamberin_de keyed with key (the build's key when empty).
    explicit KeyedAtlasFixture(std::string const& key = std::string());
    ~KeyedAtlasFixture();

    void exec(std::string const& sql);
    // Runs statements; fails the test on the first that does not run.
    void exec(std::vector<std::string> const& statements);
    // Closes the writing connection so the file can be read.
    void close();

    std::string const& directory() const { return dir.path; }
    std::string path() const { return dir.file("tamberin_de"); }

    // SQL geometry of an axis-aligned rectangle, clockwise as the atlas stores them.
    static std::string box(double x0, double y0, double x1, double y1);
    static std::string point(double x, double y);

private:
    TempDirectory dir;
    std::unique_ptr<SpatialiteConnection> connection;  // the writing connection until close()
};

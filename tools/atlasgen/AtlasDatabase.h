#pragma once

#include <memory>
#include <string>

#include <sqlite3.h>

class SpatialiteConnection;

// A new keyed atlas file: opened with the build's database key, given the SpatiaLite
// metadata and the full schema, filled in one transaction. It is written under a
// temporary name next to the target and renamed only by finish(), so a failed run
// never leaves a half-written atlas behind.
class AtlasDatabase {
public:
    // Throws std::runtime_error when the file cannot be created or keyed.
    explicit AtlasDatabase(std::string const& targetPath);
    // Removes the temporary file unless finish() ran.
    ~AtlasDatabase();
    AtlasDatabase(AtlasDatabase const&) = delete;
    AtlasDatabase& operator=(AtlasDatabase const&) = delete;

    // The connection, borrowed; null once finished.
    sqlite3* handle() const;
    void exec(std::string const& sql);
    // Commits, closes and moves the file to its target name.
    void finish();

    // Checks that SQLCipher serves the SQLite calls of this process (link order).
    static void checkLibrary();

private:
    void checkCipher();
    void createSchema();
    void close();

    std::string target;
    std::string temporary;
    std::unique_ptr<SpatialiteConnection> connection;
    bool finished;
};

#pragma once

#include <string>

#include <sqlite3.h>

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

    sqlite3* handle() const { return db; }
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
    sqlite3* db;
    bool finished;
};

#pragma once

#include <memory>
#include <string>

struct sqlite3;

// One SQLite connection with SpatiaLite's functions on a cache of its own
// (GEOS handle, prepared geometries that repeated spatial tests reuse). It
// closes the connection, then frees the cache, when it goes or on close().
// Opening never throws: a failure leaves it closed and error() tells why.
class SpatialiteConnection {
public:
    // flags as for sqlite3_open_v2 (read-only, read-write, create).
    SpatialiteConnection(std::string const& path, int flags);
    ~SpatialiteConnection();
    SpatialiteConnection(SpatialiteConnection const&) = delete;
    SpatialiteConnection& operator=(SpatialiteConnection const&) = delete;

    bool isOpen() const { return db != nullptr; }
    // The connection, borrowed; null once closed.
    sqlite3* handle() const { return db.get(); }
    // SQLite's message for the failed open, or empty.
    std::string const& error() const { return openError; }
    void close();

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct CacheReleaser {
        void operator()(void* cache) const;
    };

    // Declared first so it is freed after the connection that uses it.
    std::unique_ptr<void, CacheReleaser> cache;
    std::unique_ptr<sqlite3, Closer> db;
    std::string openError;
};

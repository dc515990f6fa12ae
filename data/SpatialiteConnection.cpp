#include "data/SpatialiteConnection.h"

#include <sqlite3.h>
#include <spatialite.h>

void SpatialiteConnection::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SpatialiteConnection::CacheReleaser::operator()(void* cache) const {
    spatialite_cleanup_ex(cache);
}

SpatialiteConnection::SpatialiteConnection(std::string const& path, int flags) : cache(spatialite_alloc_connection()) {
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    // SQLite hands out a handle even for a failed open (for its message); it is closed all the same.
    db.reset(opened);
    if (rc != SQLITE_OK) {
        openError = opened ? sqlite3_errmsg(opened) : "out of memory";
        close();
        return;
    }
    spatialite_init_ex(db.get(), cache.get(), 0);
}

SpatialiteConnection::~SpatialiteConnection() {
    close();
}

void SpatialiteConnection::close() {
    db.reset();
    cache.reset();
}

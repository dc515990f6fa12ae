/*
 * Keys a new SQLCipher connection, then proves the key with one read of the schema table.
 */
#include "data/AtlasKey.h"

#include <sqlite3.h>

#include "data/DbKey.h"

int keyAtlasConnection(sqlite3* db, std::string& problem) {
    std::string key = getDbPassword();
    int rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    wipeSecret(key);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* first = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &first, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(first);
            // Getting a row means the pages could be read, so it counts as success.
            if (rc == SQLITE_ROW) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) problem = sqlite3_errmsg(db);
        // sqlite3_finalize accepts null, so this also runs when prepare failed.
        sqlite3_finalize(first);
    } else {
        problem = sqlite3_errmsg(db);
    }
    return rc;
}

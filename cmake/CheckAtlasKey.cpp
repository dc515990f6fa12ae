// Opens an atlas file read-only and keys it as the atlas reader does. Prints
// SQLite's reason and exits with 1 when the build's key does not open it.
//
//   CheckAtlasKey FILE

#include <cstdio>
#include <string>

#include <sqlite3.h>

#include "data/AtlasKey.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: CheckAtlasKey FILE\n");
        return 2;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr);
    std::string problem;
    if (rc != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        rc = keyAtlasConnection(db, problem);
    }
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::printf("%s\n", problem.c_str());
        return 1;
    }
    return 0;
}

#pragma once

#include <string>

struct sqlite3;

// Keys a connection just opened on an atlas file with the build's key and
// runs a first statement: SQLCipher derives the page key only then, so a wrong
// key, or a file that is not encrypted or no database at all, shows here once.
// Returns SQLITE_OK, or the failing code with SQLite's message in problem.
// Needs nothing but SQLCipher, so that the build can check an atlas file
// before it depends on it.
int keyAtlasConnection(sqlite3* db, std::string& problem);

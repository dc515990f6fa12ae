#pragma once

#include <new>
#include <string>

#include <sqlite3.h>

namespace geos {
namespace geom {
class Geometry;
}
}  // namespace geos

// One prepared statement, finalised by its owner. It serves two failure
// policies:
//  - the tools' (the plain constructor): a failure to prepare, bind or run
//    throws std::runtime_error with the statement text;
//  - the reader's (the std::nothrow constructor): nothing throws; the result
//    codes of preparing, binding, stepping and finalising are returned or kept
//    for the caller, which writes its own lines.
// A statement on no connection (null) is never handed to SQLite: it is not
// prepared, with SQLITE_MISUSE as its code.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string const& sql);
    SqlStatement(sqlite3* db, std::string const& sql, std::nothrow_t const&);
    ~SqlStatement();
    SqlStatement(SqlStatement const&) = delete;
    SqlStatement& operator=(SqlStatement const&) = delete;

    bool isPrepared() const { return statement != nullptr; }
    // SQLITE_OK, or the code preparing failed with.
    int prepareResult() const { return prepared; }
    // SQLITE_OK, or the code of the first bind that failed.
    int bindResult() const { return bound; }
    std::string const& text() const { return sql; }

    SqlStatement& bind(int index, int value);
    SqlStatement& bindNull(int index);
    // A negative value binds NULL: for the optional numbers of territories.
    SqlStatement& bindOptional(int index, int value);
    SqlStatement& bind(int index, std::string const& text);
    SqlStatement& bindBlob(int index, std::string const& bytes);
    // Well-known binary of the geometry (2D, little endian, no SRID), or NULL for none.
    SqlStatement& bind(int index, geos::geom::Geometry const* geometry);
    // Steps once and resets for the next values (the tools' policy: throws on failure).
    void run();

    // One step: SQLITE_ROW while rows come, then SQLITE_DONE, or a failure code.
    int step();
    // The current row for reading its columns; borrowed, valid until the next step.
    sqlite3_stmt* row() const { return statement; }
    // Finalises now; the result is that of the last step (SQLITE_OK when it went well).
    // Later calls, and the destructor, do nothing.
    int finalize();

private:
    void prepare(sqlite3* db);
    // Keeps the first failing bind code (and throws it under the throwing policy).
    SqlStatement& noteBind(int rc);
    // Under the throwing policy, throws a failing code with the statement text.
    void check(int rc, char const* what);

    sqlite3* db;  // borrowed
    std::string sql;
    sqlite3_stmt* statement = nullptr;
    bool throwing;
    int prepared = SQLITE_OK;
    int bound = SQLITE_OK;
};

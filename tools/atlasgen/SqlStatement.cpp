/*
 * Wraps one prepared SQLite statement. Binds return the statement for chaining, and each failure
 * code goes through check, which throws. run steps once, then resets and clears all bindings, so
 * every run must bind all its values again.
 */
#include "tools/atlasgen/SqlStatement.h"

#include <stdexcept>

#include "tools/atlasgen/GeometryOps.h"

SqlStatement::SqlStatement(sqlite3* db, std::string const& sql) : db(db), sql(sql), statement(nullptr) {
    check(sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr), "prepare");
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(statement);
}

void SqlStatement::check(int rc, char const* what) {
    // ROW and DONE are accepted with OK because step reports success with them.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(std::string(what) + " failed with rc=" + std::to_string(rc) + " (" +
                                 sqlite3_errmsg(db) + "), query:" + sql);
    }
}

SqlStatement& SqlStatement::bind(int index, int value) {
    check(sqlite3_bind_int(statement, index, value), "bind");
    return *this;
}

SqlStatement& SqlStatement::bindNull(int index) {
    check(sqlite3_bind_null(statement, index), "bind");
    return *this;
}

SqlStatement& SqlStatement::bindOptional(int index, int value) {
    // For example, bindOptional(2, -1) binds NULL and bindOptional(2, 0) binds 0.
    return value < 0 ? bindNull(index) : bind(index, value);
}

SqlStatement& SqlStatement::bind(int index, std::string const& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as the encoded geometry
    // may be bound.
    check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

SqlStatement& SqlStatement::bindBlob(int index, std::string const& bytes) {
    check(sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

SqlStatement& SqlStatement::bind(int index, geos::geom::Geometry const* geometry) {
    if (!geometry) return bindNull(index);
    return bindBlob(index, GeometryOps::wkb(*geometry));
}

void SqlStatement::run() {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) check(rc, "step");
    // Reset and clear run even after a step that returned ROW, so rows past the first are never
    // read.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

/*
 * Wraps one sqlite3 prepared statement under one of two failure policies chosen at construction:
 * throwing turns each failing result code into std::runtime_error with the statement text, quiet
 * only records codes. The constructor prepares; binds chain and keep the first failure; finalize
 * nulls the handle, so the destructor's later call finalizes null.
 */
#include "data/SqlStatement.h"

#include <sstream>
#include <stdexcept>

#include <geos/geom/Geometry.h>
#include <geos/io/WKBConstants.h>
#include <geos/io/WKBWriter.h>

SqlStatement::SqlStatement(sqlite3* db, std::string const& sql) : db(db), sql(sql), throwing(true) {
    prepare(db);
}

SqlStatement::SqlStatement(sqlite3* db, std::string const& sql, std::nothrow_t const&)
    : db(db), sql(sql), throwing(false) {
    prepare(db);
}

SqlStatement::~SqlStatement() {
    finalize();
}

void SqlStatement::prepare(sqlite3* db) {
    if (!db) {
        prepared = SQLITE_MISUSE;
    } else {
        // Only the first statement in the text is compiled, as the tail pointer is not asked for.
        prepared = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
        // An empty or comment-only text prepares to no statement.
        if (prepared == SQLITE_OK && !statement) prepared = SQLITE_MISUSE;
        if (prepared != SQLITE_OK) finalize();
    }
    // A null connection under the throwing policy throws here, with "no connection" in the
    // message.
    if (prepared != SQLITE_OK && throwing) check(prepared, "prepare");
}

void SqlStatement::check(int rc, char const* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    if (throwing) {
        throw std::runtime_error(std::string(what) + " failed with rc=" + std::to_string(rc) + " (" +
                                 (db ? sqlite3_errmsg(db) : "no connection") + "), query:" + sql);
    }
}

SqlStatement& SqlStatement::noteBind(int rc) {
    // A failed bind followed by a good one still leaves the first failure code in bindResult.
    if (bound == SQLITE_OK) bound = rc;
    check(rc, "bind");
    return *this;
}

SqlStatement& SqlStatement::bind(int index, int value) {
    return noteBind(statement ? sqlite3_bind_int(statement, index, value) : SQLITE_MISUSE);
}

SqlStatement& SqlStatement::bindNull(int index) {
    return noteBind(statement ? sqlite3_bind_null(statement, index) : SQLITE_MISUSE);
}

SqlStatement& SqlStatement::bindOptional(int index, int value) {
    // For example -1 binds NULL, while 0 binds the integer 0.
    return value < 0 ? bindNull(index) : bind(index, value);
}

SqlStatement& SqlStatement::bind(int index, std::string const& text) {
    if (!statement) return noteBind(SQLITE_MISUSE);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be gone before stepping.
    return noteBind(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

SqlStatement& SqlStatement::bindBlob(int index, std::string const& bytes) {
    if (!statement) return noteBind(SQLITE_MISUSE);
    return noteBind(
        sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
}

SqlStatement& SqlStatement::bind(int index, geos::geom::Geometry const* geometry) {
    if (!geometry) return bindNull(index);
    // Dimension 2 drops any Z, wkbNDR writes little endian, and false leaves out the SRID.
    geos::io::WKBWriter writer(2, geos::io::WKBConstants::wkbNDR, false);
    std::ostringstream bytes;
    writer.write(*geometry, bytes);
    return bindBlob(index, bytes.str());
}

void SqlStatement::run() {
    check(step(), "step");
    // Resetting and clearing bindings lets the same statement be bound and run again.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int SqlStatement::step() {
    return statement ? sqlite3_step(statement) : SQLITE_MISUSE;
}

int SqlStatement::finalize() {
    int rc = sqlite3_finalize(statement);
    statement = nullptr;
    return rc;
}

#pragma once

#include <string>

#include <sqlite3.h>

namespace geos {
namespace geom {
class Geometry;
}
}  // namespace geos

// One prepared statement with bound values, run as often as needed; finalised
// by its destructor. Failures throw std::runtime_error with the statement text.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string const& sql);
    ~SqlStatement();
    SqlStatement(SqlStatement const&) = delete;
    SqlStatement& operator=(SqlStatement const&) = delete;

    SqlStatement& bind(int index, int value);
    SqlStatement& bindNull(int index);
    // A negative value binds NULL: for the optional numbers of territories.
    SqlStatement& bindOptional(int index, int value);
    SqlStatement& bind(int index, std::string const& text);
    SqlStatement& bindBlob(int index, std::string const& bytes);
    // Well-known binary of the geometry, or NULL for none.
    SqlStatement& bind(int index, geos::geom::Geometry const* geometry);
    // Steps once and resets for the next values.
    void run();

private:
    void check(int rc, char const* what);

    sqlite3* db;
    std::string sql;
    sqlite3_stmt* statement;
};

/*
 * Writes a small keyed SQLite atlas for a test into a fresh temporary directory. The constructor
 * opens a read-write connection, creating the file, keys it and creates every table of SCHEMA.
 * Tests then fill it with exec, using box and point for geometry columns. They call close() before
 * anything else opens the file. SQL failures become non-fatal gtest failures rather than
 * exceptions, so the test goes on and reports them all.
 */
#include "KeyedAtlasFixture.h"

#include <sqlite3.h>

#include <sstream>

#include <gtest/gtest.h>

#include "data/DbKey.h"
#include "data/SpatialiteConnection.h"

namespace {

// The tables and columns the atlas reader uses, plus an rtree index over the territory geometry
// with pkid and x/y bounds.
const char* const SCHEMA[] = {
    "CREATE TABLE political_territory (year INTEGER, political_level INTEGER, owner_entity_id INTEGER, "
    "num INTEGER, claimed_entity_id INTEGER, parent_territory_num INTEGER, holder_parent_territory_num INTEGER, "
    "supra_territory_id INTEGER, geometry_geo BLOB, geometry_labeling BLOB, gl_commands BLOB)",
    "CREATE VIRTUAL TABLE idx_political_territory_geometry_geo USING rtree(pkid, xmin, xmax, ymin, ymax)",
    "CREATE TABLE color (id INTEGER, red INTEGER, green INTEGER, blue INTEGER)",
    "CREATE TABLE political_name_id (year INTEGER, entity_id INTEGER, political_level INTEGER, "
    "territory_num INTEGER, language INTEGER, name_text_id INTEGER, complete_name_text_id INTEGER)",
    "CREATE TABLE political_name_variants_id (year INTEGER, entity_id INTEGER, political_level INTEGER, "
    "territory_num INTEGER, language INTEGER, text_id INTEGER)",
    "CREATE TABLE name_text (id INTEGER, name TEXT, language INTEGER, name_noqual TEXT, name_noqual_norm BLOB)",
    "CREATE TABLE city (id INTEGER, name TEXT, location_geo BLOB)",
    "CREATE TABLE year_city (city_id INTEGER, year INTEGER, importance INTEGER)",
    "CREATE TABLE city_name_id (city_id INTEGER, year INTEGER, language_id INTEGER, name_text_id INTEGER)",
    "CREATE TABLE city_name_variants_id (city_id INTEGER, year INTEGER, language_id INTEGER, text_id INTEGER)",
    "CREATE TABLE common_word (id INTEGER, letter TEXT, type_id INTEGER)",
    "CREATE TABLE common_word_type (id INTEGER)",
    "CREATE TABLE common_word_value (common_word_id INTEGER, language INTEGER, text TEXT)",
    "CREATE TABLE sea (id INTEGER, year INTEGER, geometry_geo BLOB)",
    "CREATE TABLE river (id INTEGER, size INTEGER, year INTEGER, geometry_geo BLOB)",
    "CREATE TABLE mountain (id INTEGER, height INTEGER, geometry_geo BLOB)",
    "CREATE TABLE labelized_sea (year INTEGER, part_id TEXT, geometry_geo BLOB)",
    "CREATE TABLE labelized_sea_name_id (year INTEGER, part_id TEXT, name_text_id INTEGER, language INTEGER)",
    "CREATE TABLE political_border (entity_id INTEGER, year INTEGER, political_level INTEGER, type INTEGER, "
    "geometry_geo BLOB)",
    "CREATE TABLE fuzzy_border (id INTEGER, year INTEGER, political_level INTEGER, geometry_geo BLOB)",
    "CREATE TABLE political_territory_voronoi_line (year INTEGER, political_level INTEGER, geometry BLOB, "
    "type_num INTEGER)",
    "CREATE TABLE political_territory_coast (year INTEGER, political_level INTEGER, voronoi_id INTEGER, "
    "geometry BLOB, type_num INTEGER)",
    "CREATE TABLE sea_voronoi (year INTEGER, geometry BLOB)",
};

}  // namespace

KeyedAtlasFixture::KeyedAtlasFixture(std::string const& key)
    : connection(new SpatialiteConnection(path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    // Non-fatal: a constructor cannot use ASSERT. If the connection failed to open, the later exec
    // calls report their own failures.
    EXPECT_TRUE(connection->isOpen()) << connection->error();
    // An empty argument means the build's key from getDbPassword().
    std::string used = key.empty() ? getDbPassword() : key;
    // Keying happens before any statement runs, so the schema below is written to the keyed file.
    EXPECT_EQ(SQLITE_OK, sqlite3_key(connection->handle(), used.data(), static_cast<int>(used.size())));
    // The local copy of the key is cleared as soon as it has been used.
    wipeSecret(used);
    // Tables are created in SCHEMA order, each as its own statement.
    for (const char* statement : SCHEMA) exec(statement);
}

KeyedAtlasFixture::~KeyedAtlasFixture() = default;

void KeyedAtlasFixture::exec(std::string const& sql) {
    char* error = nullptr;
    // After close() the connection is gone, and a null handle is passed.
    if (sqlite3_exec(connection ? connection->handle() : nullptr, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec may leave error unset, hence the "?" fallback; the failing SQL is printed
        // with it.
        ADD_FAILURE() << (error ? error : "?") << " in: " << sql;
    }
    // sqlite3_free accepts null, so this runs whether or not a message was set.
    sqlite3_free(error);
}

void KeyedAtlasFixture::exec(std::vector<std::string> const& statements) {
    // The whole batch runs in one transaction that ends with COMMIT.
    exec(std::string("BEGIN"));
    for (std::string const& statement : statements) exec(statement);
    exec(std::string("COMMIT"));
}

void KeyedAtlasFixture::close() {
    // Destroys the writing connection; the object stays usable for directory() and path().
    connection.reset();
}

// Writes the ring as (x0,y0), (x0,y1), (x1,y1), (x1,y0) and back to the start. For example,
// box(0,0,2,1) gives "GeomFromText('POLYGON((0 0,0 1,2 1,2 0,0 0))',3395)".
std::string KeyedAtlasFixture::box(double x0, double y0, double x1, double y1) {
    std::ostringstream text;
    // The classic locale keeps '.' as the decimal mark whatever the process locale is. Seventeen
    // significant digits reproduce any double exactly.
    text.imbue(std::locale::classic());
    text.precision(17);
    text << "GeomFromText('POLYGON((" << x0 << " " << y0 << "," << x0 << " " << y1 << "," << x1 << " " << y1 << ","
         << x1 << " " << y0 << "," << x0 << " " << y0 << "))',3395)";
    return text.str();
}

// For example, point(1.5, 2) gives "GeomFromText('POINT(1.5 2)',3395)".
std::string KeyedAtlasFixture::point(double x, double y) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(17);
    text << "GeomFromText('POINT(" << x << " " << y << ")',3395)";
    return text.str();
}

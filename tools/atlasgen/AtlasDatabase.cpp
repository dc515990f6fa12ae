/*
 * Builds a new encrypted SpatiaLite atlas in a temporary file beside the target and moves it into
 * place only once complete. The constructor checks that the linked SQLite is the expected build,
 * keys the database, confirms the cipher answers, sets up spatial metadata with EPSG:3395, opens
 * one transaction and creates every table and index listed in SCHEMA. Callers then write through
 * the open connection, and finish commits, closes and renames the file over the target. Until
 * finish succeeds, the destructor deletes the temporary file, so the target is either replaced
 * whole or left as it was.
 */
#include "tools/atlasgen/AtlasDatabase.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

#include "data/DbKey.h"
#include "data/SpatialiteConnection.h"
#include "data/SqlStatement.h"

namespace {

// Areas are multipolygons, border lines multi line strings, rivers line strings and
// city locations multipoints, all in EPSG:3395.
const char* const SCHEMA[] = {
    "CREATE TABLE political_territory (id INTEGER PRIMARY KEY, year INTEGER NOT NULL, political_level INTEGER NOT NULL,"
    " owner_entity_id INTEGER NOT NULL, num INTEGER NOT NULL, claimed_entity_id INTEGER,"
    " parent_territory_num INTEGER, holder_parent_territory_num INTEGER, supra_territory_id INTEGER, gl_commands BLOB)",
    "SELECT AddGeometryColumn('political_territory', 'geometry_geo', 3395, 'MULTIPOLYGON', 'XY')",
    "SELECT AddGeometryColumn('political_territory', 'geometry_labeling', 3395, 'MULTIPOLYGON', 'XY')",
    "SELECT CreateSpatialIndex('political_territory', 'geometry_geo')",
    // Covering the start-up reads, which then never touch the rows with their geometries.
    "CREATE INDEX political_territory_key ON political_territory (year, political_level, owner_entity_id, num,"
    " claimed_entity_id, parent_territory_num, holder_parent_territory_num, supra_territory_id)",
    "CREATE INDEX political_territory_owner ON political_territory (owner_entity_id)",
    "CREATE INDEX political_territory_claimed ON political_territory (claimed_entity_id)",
    "CREATE TABLE color (id INTEGER PRIMARY KEY, red INTEGER, green INTEGER, blue INTEGER)",
    "CREATE TABLE political_name_id (year INTEGER, entity_id INTEGER, political_level INTEGER, territory_num INTEGER,"
    " language INTEGER, name_text_id INTEGER, complete_name_text_id INTEGER)",
    "CREATE INDEX political_name_id_key ON political_name_id (year, language, entity_id, political_level, territory_num,"
    " name_text_id, complete_name_text_id)",
    "CREATE TABLE political_name_variants_id (year INTEGER, entity_id INTEGER, political_level INTEGER,"
    " territory_num INTEGER, language INTEGER, text_id INTEGER)",
    "CREATE INDEX political_name_variants_id_key ON political_name_variants_id"
    " (year, entity_id, political_level, territory_num, language, text_id)",
    "CREATE TABLE name_text (id INTEGER PRIMARY KEY, name TEXT, language INTEGER, name_noqual TEXT, name_noqual_norm BLOB)",
    "CREATE TABLE city (id INTEGER PRIMARY KEY, name TEXT)",
    "SELECT AddGeometryColumn('city', 'location_geo', 3395, 'MULTIPOINT', 'XY')",
    "CREATE TABLE year_city (city_id INTEGER, year INTEGER, importance INTEGER)",
    "CREATE INDEX year_city_key ON year_city (year, importance, city_id)",
    "CREATE TABLE city_name_id (city_id INTEGER, year INTEGER, language_id INTEGER, name_text_id INTEGER)",
    "CREATE INDEX city_name_id_key ON city_name_id (city_id, year, language_id)",
    "CREATE TABLE city_name_variants_id (city_id INTEGER, year INTEGER, language_id INTEGER, text_id INTEGER)",
    "CREATE INDEX city_name_variants_id_key ON city_name_variants_id (city_id, year, language_id, text_id)",
    "CREATE TABLE common_word_type (id INTEGER PRIMARY KEY)",
    "CREATE TABLE common_word (id INTEGER PRIMARY KEY, letter TEXT, type_id INTEGER)",
    "CREATE TABLE common_word_value (common_word_id INTEGER, language INTEGER, text TEXT)",
    "CREATE INDEX common_word_value_key ON common_word_value (common_word_id, language)",
    "CREATE TABLE sea (id INTEGER PRIMARY KEY, year INTEGER)",
    "SELECT AddGeometryColumn('sea', 'geometry_geo', 3395, 'MULTIPOLYGON', 'XY')",
    "CREATE INDEX sea_year ON sea (year)",
    "CREATE TABLE river (id INTEGER PRIMARY KEY, size INTEGER, year INTEGER)",
    "SELECT AddGeometryColumn('river', 'geometry_geo', 3395, 'LINESTRING', 'XY')",
    "CREATE INDEX river_key ON river (size, year)",
    "CREATE TABLE mountain (id INTEGER PRIMARY KEY, height INTEGER)",
    "SELECT AddGeometryColumn('mountain', 'geometry_geo', 3395, 'MULTIPOLYGON', 'XY')",
    "CREATE INDEX mountain_height ON mountain (height)",
    "CREATE TABLE labelized_sea (id INTEGER PRIMARY KEY, year INTEGER, part_id TEXT)",
    "SELECT AddGeometryColumn('labelized_sea', 'geometry_geo', 3395, 'MULTIPOLYGON', 'XY')",
    "CREATE INDEX labelized_sea_year ON labelized_sea (year)",
    "CREATE TABLE labelized_sea_name_id (year INTEGER, part_id TEXT, name_text_id INTEGER, language INTEGER)",
    "CREATE INDEX labelized_sea_name_id_year ON labelized_sea_name_id (year)",
    "CREATE TABLE political_border (id INTEGER PRIMARY KEY, entity_id INTEGER, year INTEGER, political_level INTEGER,"
    " type INTEGER)",
    "SELECT AddGeometryColumn('political_border', 'geometry_geo', 3395, 'MULTILINESTRING', 'XY')",
    "CREATE INDEX political_border_key ON political_border (year, political_level, type)",
    "CREATE TABLE fuzzy_border (id INTEGER PRIMARY KEY, year INTEGER, political_level INTEGER)",
    "SELECT AddGeometryColumn('fuzzy_border', 'geometry_geo', 3395, 'MULTIPOLYGON', 'XY')",
    "CREATE INDEX fuzzy_border_year ON fuzzy_border (year)",
    // Maintenance tables, empty in a new atlas. The Voronoi lines are written without an
    // SRID, so that column is a plain blob rather than a checked geometry column.
    "CREATE TABLE political_territory_voronoi_line (id INTEGER PRIMARY KEY, year INTEGER, political_level INTEGER,"
    " geometry BLOB, type_num INTEGER)",
    "CREATE TABLE political_territory_coast (id INTEGER PRIMARY KEY, year INTEGER, political_level INTEGER,"
    " voronoi_id INTEGER, type_num INTEGER)",
    "SELECT AddGeometryColumn('political_territory_coast', 'geometry', 3395, 'GEOMETRY', 'XY')",
    "CREATE TABLE sea_voronoi (id INTEGER PRIMARY KEY, year INTEGER)",
    "SELECT AddGeometryColumn('sea_voronoi', 'geometry', 3395, 'GEOMETRY', 'XY')",
};

}  // namespace

// Compares the version string reported by the library at run time with the one from the header
// compiled in; a mismatch means calls reach a different SQLite than the SQLCipher build, which the
// message blames on link order.
void AtlasDatabase::checkLibrary() {
    if (std::strcmp(sqlite3_libversion(), SQLITE_VERSION) != 0) {
        throw std::runtime_error(std::string("SQLite library ") + sqlite3_libversion() + " is not the SQLCipher build " +
                                 SQLITE_VERSION + " (link order)");
    }
}

AtlasDatabase::AtlasDatabase(std::string const& targetPath)
    : target(targetPath), temporary(targetPath + ".tmp" + std::to_string(getpid())), finished(false) {
    checkLibrary();
    // Clears a leftover file of that name from an earlier run; the failure when none exists is
    // ignored.
    std::remove(temporary.c_str());
    connection = std::make_unique<SpatialiteConnection>(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!connection->isOpen()) {
        throw std::runtime_error("cannot create " + temporary + ": " + connection->error());
    }
    // The key is passed with its explicit length, and wipeSecret runs right after keying whatever
    // the result, so the secret is not kept in the string on either path.
    std::string key = getDbPassword();
    int rc = sqlite3_key(handle(), key.data(), static_cast<int>(key.size()));
    wipeSecret(key);
    if (rc != SQLITE_OK) {
        // The connection is closed before the file is removed so that no open handle remains on
        // it.
        close();
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot key the new atlas");
    }
    // The destructor does not run for a constructor that throws: clean up here.
    try {
        checkCipher();
        // Keeping the journal in memory leaves no journal file beside the temporary; an
        // interrupted build can only damage the temporary, never the target.
        exec("PRAGMA journal_mode = MEMORY");
        // With 'NONE' SpatiaLite inserts no reference systems, and the next line adds only 3395,
        // the one every geometry column uses.
        exec("SELECT InitSpatialMetadata(1, 'NONE')");
        exec("SELECT InsertEpsgSrid(3395)");
        // Schema and every later write share this transaction, which only finish commits.
        exec("BEGIN");
        createSchema();
    } catch (...) {
        close();
        std::remove(temporary.c_str());
        throw;
    }
}

// Without finish, or if finish threw before setting the flag, the partly written temporary is
// deleted here.
AtlasDatabase::~AtlasDatabase() {
    close();
    if (!finished) std::remove(temporary.c_str());
}

// Yields null once close has reset the connection.
sqlite3* AtlasDatabase::handle() const {
    return connection ? connection->handle() : nullptr;
}

void AtlasDatabase::close() {
    connection.reset();
}

// Reports SQLite's own message when it returns one, otherwise the connection's last error, and
// appends the query text to help locate the failing statement.
void AtlasDatabase::exec(std::string const& sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(handle());
        sqlite3_free(error);
        throw std::runtime_error(message + ", query:" + sql);
    }
}

void AtlasDatabase::checkCipher() {
    // Without the codec the keying above is a no-op and the atlas would be written in the clear.
    SqlStatement version(handle(), "PRAGMA cipher_version", std::nothrow);
    // A row with a non-null text in its first column is taken as proof that the codec is active.
    bool answered = version.step() == SQLITE_ROW && sqlite3_column_text(version.row(), 0) != nullptr;
    if (!answered) throw std::runtime_error("SQLCipher does not answer PRAGMA cipher_version");
}

void AtlasDatabase::createSchema() {
    // Order matters: each AddGeometryColumn needs its table created before it, and
    // CreateSpatialIndex needs its column; the first failing statement throws and aborts the
    // constructor.
    for (const char* statement : SCHEMA) exec(statement);
}

void AtlasDatabase::finish() {
    // Committing must precede close, since closing with the transaction still open would roll back
    // everything written.
    exec("COMMIT");
    close();
    // The rename happens only after the connection is closed; the temporary sits in the same
    // directory as the target, so on POSIX it replaces the target in one step.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        throw std::runtime_error("cannot move " + temporary + " to " + target);
    }
    // Set only after a successful rename; if the rename fails, the destructor still removes the
    // temporary.
    finished = true;
}

/*
 * Opens a generated atlas read-only, applies its key and reads query results as strings. table()
 * returns each column's raw bytes, or "NULL". integer(), rows() and digest() build on it; real()
 * reads a double directly. digest() hashes every atlas table except SpatiaLite's, so two
 * generations can be compared. generateAtlas builds an atlas into a fresh TempDirectory, which a
 * global gtest environment keeps until the program ends.
 */
#include "AtlasFile.h"

#include <memory>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "data/DbKey.h"
#include "data/SpatialiteConnection.h"
#include "data/SqlStatement.h"
#include "tests/support/TempDirectory.h"
#include "tools/atlasgen/AtlasBuilder.h"
#include "tools/atlasgen/AtlasSettings.h"

namespace {

// Two lowercase digits per byte, high nibble first: bytes 0x0A 0xFF give "0aff".
std::string hex(const void* data, int size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The directories of the atlases the tests generated, removed when the test program ends
// (the rule checks share one atlas across their tests).
class GeneratedAtlases : public ::testing::Environment {
public:
    static std::vector<std::unique_ptr<TempDirectory>>& directories() {
        // A function-local static exists before its first use and holds directories across tests.
        static std::vector<std::unique_ptr<TempDirectory>> made;
        return made;
    }

    // Clearing runs each TempDirectory destructor, which removes its atlas tree.
    void TearDown() override { directories().clear(); }
};

::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new GeneratedAtlases);

}  // namespace

AtlasFile::AtlasFile(std::string const& path) : connection(new SpatialiteConnection(path, SQLITE_OPEN_READONLY)) {
    // Open failures throw with the path and the connection's error message.
    if (!connection->isOpen()) throw std::runtime_error("cannot open " + path + ": " + connection->error());
    std::string key = getDbPassword();
    // The key is applied right after opening, before any query runs.
    sqlite3_key(connection->handle(), key.data(), static_cast<int>(key.size()));
    wipeSecret(key);
}

AtlasFile::~AtlasFile() = default;

std::vector<std::vector<std::string>> AtlasFile::table(std::string const& sql) const {
    SqlStatement query(connection->handle(), sql);
    sqlite3_stmt* statement = query.row();
    std::vector<std::vector<std::string>> result;
    while (query.step() == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            // Every column is read as bytes, so numbers come back in SQLite's text form.
            const void* data = sqlite3_column_blob(statement, c);
            int size = sqlite3_column_bytes(statement, c);
            row.push_back(sqlite3_column_type(statement, c) == SQLITE_NULL ? std::string("NULL")
                                                                            : std::string(static_cast<const char*>(data), size));
        }
        result.push_back(row);
    }
    return result;
}

long long AtlasFile::integer(std::string const& sql) const {
    std::vector<std::vector<std::string>> t = table(sql);
    // No row, no column or a NULL gives 0; text that is not a number makes stoll throw.
    if (t.empty() || t[0].empty() || t[0][0] == "NULL") return 0;
    return std::stoll(t[0][0]);
}

double AtlasFile::real(std::string const& sql) const {
    // The nothrow statement is used, and with no row the result is 0.0.
    SqlStatement query(connection->handle(), sql, std::nothrow);
    return query.step() == SQLITE_ROW ? sqlite3_column_double(query.row(), 0) : 0.0;
}

std::vector<std::string> AtlasFile::rows(std::string const& sql) const {
    std::vector<std::string> result;
    for (auto const& row : table(sql)) {
        std::string line;
        // Columns are hex-encoded before joining, so "|" can only be a separator: the row ("a",
        // "") gives "61|".
        for (size_t c = 0; c < row.size(); ++c) line += (c ? "|" : "") + hex(row[c].data(), static_cast<int>(row[c].size()));
        result.push_back(line);
    }
    return result;
}

std::string AtlasFile::digest() const {
    // FNV-1a over every row of every atlas table, in table name and row order.
    unsigned long long hash = 1469598103934665603ULL;
    auto feed = [&](std::string const& text) {
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ULL;
        }
    };
    // Tables are visited by name, so equal contents give an equal hash whatever order they were
    // created in.
    for (auto const& name : table("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        std::string const& t = name[0];
        // SpatiaLite's own tables hold timestamps and statistics of the run.
        if (t.find("spatial") != std::string::npos || t.find("geometry_columns") != std::string::npos ||
            t.find("sql_statements_log") != std::string::npos || t.find("views_") == 0 ||
            t.find("virts_") == 0 || t.find("idx_") == 0 || t.find("sqlite_") == 0 || t.find("ElementaryGeometries") == 0 ||
            t.find("data_licenses") == 0 || t.find("SE_") == 0 || t.find("KNN") == 0 || t.find("SpatialIndex") == 0) {
            continue;
        }
        // The table name goes into the hash before its rows.
        feed(t);
        for (std::string const& row : rows("SELECT * FROM \"" + t + "\" ORDER BY rowid")) feed(row);
    }
    // Returned as the decimal text of the 64-bit hash.
    return std::to_string(hash);
}

std::string generateAtlas(std::string const& name, unsigned long long seed, bool small, bool faulty) {
    // The directory is registered before the build, so it is removed at exit even if writing
    // throws.
    GeneratedAtlases::directories().push_back(std::make_unique<TempDirectory>());
    std::string dir = GeneratedAtlases::directories().back()->file(name);
    ::mkdir(dir.c_str(), 0755);
    // small selects the SMALL preset instead of DEFAULT; faulty is passed through unchanged.
    AtlasSettings settings(seed, small ? AtlasSettings::SMALL : AtlasSettings::DEFAULT, faulty);
    AtlasBuilder(settings).write(dir);
    // Returns the atlas file's path inside the new directory, not the directory itself.
    return dir + "/" + AtlasBuilder::atlasFileName();
}

#include "AtlasFile.h"

#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>

#include <spatialite.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DbKey.h"
#include "tools/atlasgen/AtlasBuilder.h"
#include "tools/atlasgen/AtlasSettings.h"

namespace {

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

// Removes the atlases the tests generated when the test program ends.
class GeneratedAtlases : public ::testing::Environment {
public:
    static std::vector<std::string>& files() {
        static std::vector<std::string> paths;
        return paths;
    }

    void TearDown() override {
        for (std::string const& path : files()) {
            std::string dir = path.substr(0, path.rfind('/'));
            std::remove(path.c_str());
            ::rmdir(dir.c_str());
            ::rmdir(dir.substr(0, dir.rfind('/')).c_str());
        }
    }
};

::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new GeneratedAtlases);

}  // namespace

AtlasFile::AtlasFile(std::string const& path) : db(nullptr) {
    spatialite_init(0);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot open " + path);
    }
    std::string key = getDbPassword();
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    wipeSecret(key);
}

AtlasFile::~AtlasFile() {
    sqlite3_close(db);
}

std::vector<std::vector<std::string>> AtlasFile::table(std::string const& sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        throw std::runtime_error(message + ", query:" + sql);
    }
    std::vector<std::vector<std::string>> result;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const void* data = sqlite3_column_blob(statement, c);
            int size = sqlite3_column_bytes(statement, c);
            row.push_back(sqlite3_column_type(statement, c) == SQLITE_NULL ? std::string("NULL")
                                                                            : std::string(static_cast<const char*>(data), size));
        }
        result.push_back(row);
    }
    sqlite3_finalize(statement);
    return result;
}

long long AtlasFile::integer(std::string const& sql) const {
    std::vector<std::vector<std::string>> t = table(sql);
    if (t.empty() || t[0].empty() || t[0][0] == "NULL") return 0;
    return std::stoll(t[0][0]);
}

double AtlasFile::real(std::string const& sql) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    double value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : 0.0;
    sqlite3_finalize(statement);
    return value;
}

std::vector<std::string> AtlasFile::rows(std::string const& sql) const {
    std::vector<std::string> result;
    for (auto const& row : table(sql)) {
        std::string line;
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
    for (auto const& name : table("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        std::string const& t = name[0];
        // SpatiaLite's own tables hold timestamps and statistics of the run.
        if (t.find("spatial") != std::string::npos || t.find("geometry_columns") != std::string::npos ||
            t.find("sql_statements_log") != std::string::npos || t.find("views_") == 0 ||
            t.find("virts_") == 0 || t.find("idx_") == 0 || t.find("sqlite_") == 0 || t.find("ElementaryGeometries") == 0 ||
            t.find("data_licenses") == 0 || t.find("SE_") == 0 || t.find("KNN") == 0 || t.find("SpatialIndex") == 0) {
            continue;
        }
        feed(t);
        for (std::string const& row : rows("SELECT * FROM \"" + t + "\" ORDER BY rowid")) feed(row);
    }
    return std::to_string(hash);
}

std::string generateAtlas(std::string const& name, unsigned long long seed, bool small, bool faulty) {
    char pattern[] = "/tmp/atlasgen-test-XXXXXX";
    std::string dir = mkdtemp(pattern);
    dir += "/" + name;
    ::mkdir(dir.c_str(), 0755);
    AtlasSettings settings(seed, small ? AtlasSettings::SMALL : AtlasSettings::DEFAULT, faulty);
    AtlasBuilder(settings).write(dir);
    std::string path = dir + "/" + AtlasBuilder::atlasFileName();
    GeneratedAtlases::files().push_back(path);
    return path;
}

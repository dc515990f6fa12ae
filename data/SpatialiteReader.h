#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/DBReader.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlStatement;
class DefinedEntityTerritory;
class SpatialiteConnection;
class DioceseTerritory;
class SupranationalTerritory;

// The atlas database reader on SQLCipher and SpatiaLite. Statements are built
// from numbers and fixed text and run one after the other; every failure is
// one "ERROR: " line in the diagnostics sink, is counted in failedStatements(),
// and the operation returns with what it could read.
// Opening checks the key with a first statement: a file that cannot be opened
// or keyed (wrong key, not a database) gives its lines once and leaves the
// reader unconnected; an unconnected reader's statements all fail.
class SpatialiteReader : public DBReader {
public:
    // Opens <DATA_DIRECTORY_RELATIVE>/tamberin_<LANG_ABREV> read-only and keys it.
    SpatialiteReader();
    // Opens the given file, read-only or (for the offline tools) writable, keyed the same way.
    SpatialiteReader(std::string const& path, bool writable);
    ~SpatialiteReader() override;

    // Whether the SQLite in use is SQLCipher as built against: library version
    // equal to the header's and PRAGMA cipher_version answering. Fills problem otherwise.
    static bool checkSqlCipher(std::string& problem);

    bool isConnected() const { return connection != nullptr; }

    void execUpdateQuery(std::string const& statement);

    void startTransaction() override {}
    void endTransaction() override {}
    void getAllPossibleDependencies(std::vector<std::pair<int, int>>& pairs) override;
    void readRGBColors(std::map<int, OrvantisRGBColor>& colors) override;
    void readPoliticalEntities(std::map<int, PoliticalEntity*>& entities) override;
    void readPoliticalTerritories(int year, bool withGeometry, std::map<int, PoliticalEntity*> const& entities,
                                  bool update, bool labellingOnly) override;
    void readPoliticalNames(int year, Language language, std::map<int, PoliticalEntity*> const& entities,
                            std::vector<Name*>& names) override;
    void readCities(Language language, bool withGeometry, std::map<int, City*>& cities,
                    std::vector<Name*>& names) override;
    void readFuzzyBorders(int year, std::vector<FuzzyBorder*>& borders) override;
    void readPoliticalTerritoryGeometry(PoliticalTerritory* territory, bool withLabelling) override;
    void readPoliticalBorders(int year, OrvantisLayer layer, std::vector<PoliticalBorder*>& borders) override;
    void readYearDependentRivers(int year, int size, std::vector<River*>& rivers) override;
    void readYearIndependentRivers(int size, std::vector<River*>& rivers) override;
    void readSeas(int year, std::vector<Sea*>& seas) override;
    void readLabelizedSeas(int year, Language language, std::vector<LabelizedSea*>& seas,
                           std::vector<Name*>& names) override;
    void readMountains(int height, std::vector<MountainIsoline*>& isolines) override;
    void readCommonWords(NameNormalizer& normalizer) override;
    NameText* readNamesTexts() override;
    void findPoliticalTerritory(int year, double x, double y, int& entityId, int& num, int& level) override;
    int findYearCity(int year, double x, double y, double distance, int minimumImportance) override;
    void insertSeaVoronoi(int year, geos::geom::Geometry& area) override;
    void insertTerritoryCoast(int year, int level, long voronoiId, geos::geom::Geometry& coast,
                              int* typeNum) override;
    void clearTerritoryCoast(int year, int level, int* typeNum) override;
    void insertTerritoryVoronoiLinestring(int year, int level, geos::geom::Geometry& line, int* typeNum) override;
    void clearTerritoryVoronoiLinestrings(int year, int level, int* typeNum) override;
    void createGlCommandsColumn() override;
    void insertTerritoryGlCommands(PoliticalTerritory const& territory, std::stringbuf* buffer) override;
    void readTerritoryGlCommands(PoliticalTerritory const& territory, std::stringbuf* buffer) override;
    bool findCloseSea(int year, geos::geom::Coordinate& point, geos::geom::Coordinate& unused, double distance,
                      SeaGeometryExpression expression) override;

    // The statement text of a territory's drawing commands condition.
    static std::string territoryCondition(PoliticalTerritory const& territory);

private:
    typedef std::function<void(sqlite3_stmt*)> RowReader;
    typedef std::map<int, PoliticalEntity*> EntityMap;

    void open(std::string const& path, bool writable);
    // The connection, borrowed; null when unconnected.
    sqlite3* db() const;
    // True when statement is prepared; else counts the failure and writes
    // "ERROR: <action> query failed" with the statement's text.
    bool prepared(SqlStatement const& statement, char const* action, std::string const& text);
    // Prepares, steps every row (or only the first) and finalizes, reporting failures.
    // Returns false when the statement could not be prepared.
    bool runQuery(std::string const& statement, RowReader const& readRow, bool firstRowOnly = false);

    geos::geom::Geometry* readGeometry(sqlite3_stmt* statement, int column);

    // Parents of a territory row; each failure writes its line and skips the row.
    DefinedEntityTerritory* findOwnerTerritory(EntityMap const& entities, int year, int ownerId, const char* what);
    void readTerritoryRow(sqlite3_stmt* row, int level, int year, bool withGeometry, EntityMap const& entities,
                          bool update, bool labellingOnly);
    void applyLabellingGeometries(sqlite3_stmt* row, int firstColumn, PoliticalTerritory& territory);

    std::unique_ptr<SpatialiteConnection> connection;  // null when unconnected
};

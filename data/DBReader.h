#pragma once

#include <atomic>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <geos/io/WKBReader.h>

#include "data/Language.h"
#include "core/OrvantisRGBColor.h"
#include "core/OrvantisLayer.h"

namespace geos { namespace geom { class Coordinate; class Geometry; } }

class City;
class FuzzyBorder;
class LabelizedSea;
class MountainIsoline;
class Name;
class NameNormalizer;
class NameText;
class PoliticalBorder;
class PoliticalEntity;
class PoliticalTerritory;
class River;
class Sea;

// The sea geometry expressions that findCloseSea may test against: a fixed set,
// so that no text from outside ever reaches the statement.
enum SeaGeometryExpression {
    SEA_GEOMETRY,           // the sea area itself
    SEA_GEOMETRY_BOUNDARY,  // its outline
};

// Reader of the atlas database. Every failure is one line in the diagnostics
// sink (core/Diagnostics.h) and is counted by failedStatements(); no operation
// throws or returns an error code.
class DBReader {
public:
    DBReader();
    virtual ~DBReader();
    DBReader(DBReader const&) = delete;
    DBReader& operator=(DBReader const&) = delete;

    // Decodes WKB bytes (all of them, zero bytes included); the caller owns the
    // result. Bytes that are not valid WKB give null and an "ERROR: " line.
    geos::geom::Geometry* parseWKBString(std::string const& bytes);

    virtual void startTransaction() = 0;
    virtual void endTransaction() = 0;
    virtual void getAllPossibleDependencies(std::vector<std::pair<int, int>>& pairs) = 0;
    virtual void readRGBColors(std::map<int, OrvantisRGBColor>& colors) = 0;
    virtual void readPoliticalEntities(std::map<int, PoliticalEntity*>& entities) = 0;
    virtual void readPoliticalTerritories(int year, bool withGeometry,
                                          std::map<int, PoliticalEntity*> const& entities, bool update,
                                          bool labellingOnly) = 0;
    virtual void readPoliticalNames(int year, Language language,
                                    std::map<int, PoliticalEntity*> const& entities,
                                    std::vector<Name*>& names) = 0;
    virtual void readCities(Language language, bool withGeometry, std::map<int, City*>& cities,
                            std::vector<Name*>& names) = 0;
    virtual void readFuzzyBorders(int year, std::vector<FuzzyBorder*>& borders) = 0;
    virtual void readPoliticalTerritoryGeometry(PoliticalTerritory* territory, bool withLabelling) = 0;
    virtual void readPoliticalBorders(int year, OrvantisLayer layer, std::vector<PoliticalBorder*>& borders) = 0;
    virtual void readYearDependentRivers(int year, int size, std::vector<River*>& rivers) = 0;
    virtual void readYearIndependentRivers(int size, std::vector<River*>& rivers) = 0;
    virtual void readSeas(int year, std::vector<Sea*>& seas) = 0;
    virtual void readLabelizedSeas(int year, Language language, std::vector<LabelizedSea*>& seas,
                                   std::vector<Name*>& names) = 0;
    virtual void readMountains(int height, std::vector<MountainIsoline*>& isolines) = 0;
    virtual void readCommonWords(NameNormalizer& normalizer) = 0;
    // A new table of rows + 1 entries, entry 0 empty, owned by the caller;
    // getNamesTextsCount() tells its size.
    virtual NameText* readNamesTexts() = 0;
    virtual void findPoliticalTerritory(int year, double x, double y, int& entityId, int& num, int& level) = 0;
    virtual int findYearCity(int year, double x, double y, double distance, int minimumImportance) = 0;
    virtual void insertSeaVoronoi(int year, geos::geom::Geometry& area) = 0;
    virtual void insertTerritoryCoast(int year, int level, long voronoiId, geos::geom::Geometry& coast,
                                      int* typeNum) = 0;
    virtual void clearTerritoryCoast(int year, int level, int* typeNum) = 0;
    virtual void insertTerritoryVoronoiLinestring(int year, int level, geos::geom::Geometry& line,
                                                  int* typeNum) = 0;
    virtual void clearTerritoryVoronoiLinestrings(int year, int level, int* typeNum) = 0;
    virtual void createGlCommandsColumn() = 0;
    virtual void insertTerritoryGlCommands(PoliticalTerritory const& territory, std::stringbuf* buffer) = 0;
    virtual void readTerritoryGlCommands(PoliticalTerritory const& territory, std::stringbuf* buffer) = 0;
    virtual bool findCloseSea(int year, geos::geom::Coordinate& point, geos::geom::Coordinate& unused,
                              double distance, SeaGeometryExpression expression) = 0;

    // Number of entries of the table the last readNamesTexts returned.
    int getNamesTextsCount() const { return namesTextsCount; }

    // Statements that failed (to prepare, run or finish) since the reader was
    // made or since resetFailures(): callers tell an empty result from an
    // unreadable database by it. A reader without a connection counts every
    // read as failed.
    int failedStatements() const { return failures; }
    void resetFailures() { failures = 0; }

protected:
    void noteFailure() { ++failures; }

    geos::io::WKBReader wkbReader;
    int namesTextsCount = 0;

private:
    std::atomic<int> failures{0};
};

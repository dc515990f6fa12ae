#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/atlasgen/AtlasSettings.h"
#include "tools/atlasgen/GeometryOps.h"

class AtlasDatabase;
class Geography;
class NameTable;
class PoliticalHistory;
class ProvinceCells;
class SqlStatement;
class Toponymy;

// Generates a whole atlas from the settings and writes it to <data directory>/tamberin_<lang>:
// geography, province cells, history and names first, then every table, century by century.
class AtlasBuilder {
public:
    explicit AtlasBuilder(AtlasSettings const& settings);
    ~AtlasBuilder();

    // Throws std::runtime_error on failure; the target is then left untouched.
    void write(std::string const& dataDirectory);

    static std::string atlasFileName();

private:
    struct City {
        double x, y;
        int cell;
        int founded, abandoned;
        int baseImportance;
        bool capital;
    };

    void planCities();
    void writeCommonWords(AtlasDatabase& db);
    void writePhysical(AtlasDatabase& db);
    void writeCentury(int slice);
    void writeBorders(AtlasDatabase& db, int slice);
    void writeFuzzyBorders(AtlasDatabase& db, int slice);
    void writeCities(AtlasDatabase& db);
    void writeColours(AtlasDatabase& db);
    void writeNameTexts(AtlasDatabase& db);
    void addNames(int year, int entity, int level, int num, int language, std::vector<std::string> const& forms,
                  std::string const& longForm);
    void insertTerritory(int year, int level, int owner, int num, int claimed, int parent, int holderParent,
                         int supra, geos::geom::Geometry const* area);
    GeometryPtr unionOf(std::vector<int> const& cellIndexes) const;

    AtlasSettings const& settings;
    std::unique_ptr<Geography> geography;
    std::unique_ptr<ProvinceCells> cells;
    std::unique_ptr<PoliticalHistory> history;
    std::unique_ptr<Toponymy> names;
    std::unique_ptr<NameTable> texts;
    std::vector<City> cities;
    // Statements of the tables written century by century, open while writing.
    std::unique_ptr<SqlStatement> territoryInsert;
    std::unique_ptr<SqlStatement> nameInsert;
    std::unique_ptr<SqlStatement> variantInsert;
    int nextTerritoryId;
};

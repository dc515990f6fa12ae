#pragma once

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/PoliticalLevel.h"
#include "core/OrvantisLayer.h"

class City;
class DBReader;
class DioceseTerritory;
class EntityTerritory;
class FuzzyBorder;
class Name;
class PoliticalBorder;
class PoliticalDataVisitor;
class PoliticalEntity;
class PoliticalTerritory;
class ProvinceTerritory;
class YearCity;

// The political model of every century for the whole run: entities with their
// territory trees, cities with their year cities, and the names. Owns them all.
class PoliticalData {
public:
    explicit PoliticalData(DBReader& reader);
    ~PoliticalData();
    PoliticalData(PoliticalData const&) = delete;
    PoliticalData& operator=(PoliticalData const&) = delete;

    // Entities, the territories and names of all slices, and the cities; once, at start-up.
    void readBaseDataFromDB();

    std::vector<PoliticalEntity*> const& getEntities() const { return entities; }
    std::map<int, PoliticalEntity*> const& getEntitiesById() const { return entitiesById; }
    std::map<int, City*> const& getCitiesById() const { return citiesById; }
    std::vector<Name*>& getNames() { return names; }
    // The fuzzy borders of a slice; null until its first plain geometry load.
    std::vector<FuzzyBorder*> const* getFuzzyBorders(int year) const;

    // The possible dependencies: appends the distinct (owner entity id, holder
    // entity id) pairs of the held provinces of all slices, in ascending order.
    // Taken from the territories readBaseDataFromDB built, without a statement;
    // a province row the reader skipped (a parent missing) is in no tree and
    // gives no pair. Nothing before readBaseDataFromDB.
    void getAllPossibleDependencies(std::vector<std::pair<int, int>>& pairs) const;

    void visitPoliticalTerritories(int year, PoliticalDataVisitor& visitor, int level) const;
    // Year cities of a slice and an importance (0 counts as 1, outside 0 to 5 as 5).
    void visitCities(int year, int importance, PoliticalDataVisitor& visitor) const;

    // Loads the geometries of a slice once; a labelling-only load is also satisfied by a plain one.
    void readGeometryDataFromDB(int year, bool labellingOnly);
    void unloadGeometryData(int year);
    bool isGeometryLoaded(int year) const;
    bool isLabellingGeometryLoaded(int year) const;
    // The border lines of a layer in a year, owned by the caller.
    std::vector<PoliticalBorder*> getPoliticalBorderGeometryDataFromDB(int year, OrvantisLayer layer);

    // The selected territory: its plain geometry and drawing commands.
    void readGeometryDataFromDB(const PoliticalTerritory* territory);
    void unloadGeometryData(const PoliticalTerritory* territory);
    void readGlCommandsDataFromDB(const PoliticalTerritory* territory, std::stringbuf* buffer);

    PoliticalTerritory* findPoliticalTerritory(int year, double x, double y) const;
    YearCity* findYearCity(int year, double x, double y, double distance, int minimumImportance) const;

    EntityTerritory* getEntity(int year, int entityId) const;
    DioceseTerritory* getDiocese(int year, int entityId, int num) const;
    ProvinceTerritory* getProvince(int year, int entityId, int num) const;
    // The territory or year city of the year's slice that an object id names, or null.
    PoliticalTerritory* getTerritoryFromId(int year, std::string id) const;
    YearCity* getCityFromId(int year, std::string id) const;

    // Importance index 0 to 4 of an importance.
    static int importanceIndex(int importance);

private:
    // The stored territory matching a given one, or null.
    PoliticalTerritory* findStoredTerritory(const PoliticalTerritory* territory) const;

    std::vector<PoliticalEntity*> entities;
    std::map<int, PoliticalEntity*> entitiesById;
    std::map<int, City*> citiesById;
    std::vector<YearCity*> yearCitiesByImportance[CENTURY_SLICES][5];
    std::vector<Name*> names;
    std::vector<FuzzyBorder*>* fuzzyBorders[CENTURY_SLICES];
    DBReader& reader;
    bool geometryLoaded[CENTURY_SLICES];
    bool labellingGeometryLoaded[CENTURY_SLICES];
};

// Reads a number as the C library's atoi does (leading blanks, optional sign,
// digits up to the first other character, 0 without digits), without overflow:
// values beyond int saturate.
int parseIdNumber(std::string const& text);

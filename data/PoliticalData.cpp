/*
 * Builds and serves the political model from the DBReader. readBaseDataFromDB must run first: it
 * fills the entity map and list, the territory trees and names of every slice, the cities, and per
 * slice five importance buckets of year cities. Geometry is then loaded and unloaded per slice,
 * with separate flags for a labelling-only load and a plain load, and fuzzy borders are kept per
 * slice. Territories passed in from outside are first mapped to the stored ones by owner id, year,
 * level and number. Lookups by object id parse the number after the type letter.
 */
#include "data/PoliticalData.h"

#include <climits>
#include <set>

#include "data/City.h"
#include "data/DBReader.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/FuzzyBorder.h"
#include "data/Language.h"
#include "data/Name.h"
#include "data/PoliticalBorder.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/YearCity.h"

// Skips leading blanks, where a blank is a space or tab through carriage return, then reads an
// optional sign and the digits.
int parseIdNumber(std::string const& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The magnitude is capped at INT_MAX + 1 so that INT_MIN stays reachable after negation.
        // "-99999999999" gives INT_MIN, "99999999999" gives INT_MAX, and "12ab" gives 12.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

PoliticalData::PoliticalData(DBReader& reader) : reader(reader) {
    for (int s = 0; s < CENTURY_SLICES; ++s) {
        fuzzyBorders[s] = nullptr;
        geometryLoaded[s] = labellingGeometryLoaded[s] = false;
    }
}

// Entities are deleted through the map only, because the entities list holds the same pointers.
PoliticalData::~PoliticalData() {
    for (auto& entry : entitiesById) delete entry.second;
    for (auto& entry : citiesById) delete entry.second;
    for (Name* name : names) delete name;
    for (auto* borders : fuzzyBorders) {
        if (!borders) continue;
        for (FuzzyBorder* border : *borders) delete border;
        delete borders;
    }
}

void PoliticalData::readBaseDataFromDB() {
    reader.readPoliticalEntities(entitiesById);
    // The list follows the map's key order, so entities are visited in ascending id.
    for (auto& entry : entitiesById) entities.push_back(entry.second);
    // Each slice is read with its first year and named in that year's default language.
    for (int s = 0; s < CENTURY_SLICES; ++s) {
        const int year = s * 100;
        reader.readPoliticalTerritories(year, false, entitiesById, false, false);
        reader.readPoliticalNames(year, getDefaultLanguage(year), entitiesById, names);
    }
    reader.readCities(2, true, citiesById, names);
    for (auto& entry : citiesById) {
        for (int s = 0; s < CENTURY_SLICES; ++s) {
            // Year cities are grouped per slice by bucketed importance, so that visitCities can
            // walk a single bucket.
            if (YearCity* yearCity = entry.second->getYearData(s, true)) {
                yearCitiesByImportance[s][importanceIndex(yearCity->getImportance())].push_back(yearCity);
            }
        }
    }
}

// 0 and 1 map to 0, 2 to 5 map to 1 to 4, and anything else maps to 4. For example, 3 gives 2,
// while 7 or -1 gives 4.
int PoliticalData::importanceIndex(int importance) {
    if (importance == 0) return 0;
    if (importance < 0 || importance > 5) return 4;
    return importance - 1;
}

std::vector<FuzzyBorder*> const* PoliticalData::getFuzzyBorders(int year) const {
    int s = centurySlice(year);
    return s < 0 ? nullptr : fuzzyBorders[s];
}

void PoliticalData::getAllPossibleDependencies(std::vector<std::pair<int, int>>& pairs) const {
    // The set drops repeats across slices and provinces, and it also sorts the pairs.
    std::set<std::pair<int, int>> found;
    for (int s = 0; s < CENTURY_SLICES; ++s) {
        for (PoliticalEntity* entity : entities) {
            auto* state = dynamic_cast<DefinedEntityTerritory*>(entity->getMainTerritory(s * 100));
            if (!state) continue;
            for (ProvinceTerritory* province : state->getProvinces()) {
                if (PoliticalEntity const* holder = province->getHolder()) {
                    found.emplace(static_cast<int>(province->getOwner()->getEntityId()),
                                  static_cast<int>(holder->getEntityId()));
                }
            }
        }
    }
    pairs.insert(pairs.end(), found.begin(), found.end());
}

void PoliticalData::visitPoliticalTerritories(int year, PoliticalDataVisitor& visitor, int level) const {
    for (PoliticalEntity* entity : entities) {
        if (EntityTerritory* main = entity->getMainTerritory(year)) main->accept(visitor, level);
    }
}

void PoliticalData::visitCities(int year, int importance, PoliticalDataVisitor& visitor) const {
    int s = centurySlice(year);
    if (s < 0) return;
    // Year cities are visited in the order readBaseDataFromDB pushed them, with level -1.
    for (YearCity* yearCity : yearCitiesByImportance[s][importanceIndex(importance)]) {
        yearCity->accept(visitor, -1);
    }
}

void PoliticalData::readGeometryDataFromDB(int year, bool labellingOnly) {
    int s = centurySlice(year);
    if (s < 0) return;
    // Returns when the request is already covered. A labelling request is covered by any earlier
    // load, and a plain request only by an earlier plain load.
    if (labellingGeometryLoaded[s] && (labellingOnly || geometryLoaded[s])) return;
    reader.readPoliticalTerritories(year, true, entitiesById, true, labellingOnly);
    // The vector is created even on a labelling-only load, but it is filled only by a plain load
    // that finds it empty.
    if (!fuzzyBorders[s]) fuzzyBorders[s] = new std::vector<FuzzyBorder*>();
    if (!labellingOnly && fuzzyBorders[s]->empty()) reader.readFuzzyBorders(year, *fuzzyBorders[s]);
    if (!labellingOnly) geometryLoaded[s] = true;
    labellingGeometryLoaded[s] = true;
}

void PoliticalData::unloadGeometryData(int year) {
    int s = centurySlice(year);
    // Nothing happens when neither load flag is set. Otherwise every entity's main territory for
    // the year drops its geometries, the fuzzy borders are freed, and both flags are cleared.
    if (s < 0 || (!geometryLoaded[s] && !labellingGeometryLoaded[s])) return;
    for (auto& entry : entitiesById) {
        if (EntityTerritory* main = entry.second->getMainTerritory(year)) main->unsetGeometriesHierarchy();
    }
    if (fuzzyBorders[s]) {
        for (FuzzyBorder* border : *fuzzyBorders[s]) delete border;
        delete fuzzyBorders[s];
        fuzzyBorders[s] = nullptr;
    }
    geometryLoaded[s] = labellingGeometryLoaded[s] = false;
}

bool PoliticalData::isGeometryLoaded(int year) const {
    int s = centurySlice(year);
    return s >= 0 && geometryLoaded[s];
}

bool PoliticalData::isLabellingGeometryLoaded(int year) const {
    int s = centurySlice(year);
    return s >= 0 && labellingGeometryLoaded[s];
}

std::vector<PoliticalBorder*> PoliticalData::getPoliticalBorderGeometryDataFromDB(int year, OrvantisLayer layer) {
    // Each call reads the borders anew and returns them by value; nothing is kept here.
    std::vector<PoliticalBorder*> borders;
    reader.readPoliticalBorders(year, layer, borders);
    return borders;
}

// Entity-level and other levels resolve to the owner's main territory of that year. Dioceses and
// provinces resolve to the child with the same number, and only under a defined entity territory.
PoliticalTerritory* PoliticalData::findStoredTerritory(const PoliticalTerritory* territory) const {
    if (!territory || !territory->getOwner()) return nullptr;
    auto found = entitiesById.find(static_cast<int>(territory->getOwner()->getEntityId()));
    if (found == entitiesById.end()) return nullptr;
    EntityTerritory* main = found->second->getMainTerritory(territory->getYear());
    if (!main) return nullptr;
    const int level = territory->getPoliticalLevel();
    if (level != LEVEL_DIOCESE && level != LEVEL_PROVINCE) return main;
    DefinedEntityTerritory* defined = dynamic_cast<DefinedEntityTerritory*>(main);
    if (!defined) return nullptr;
    if (level == LEVEL_DIOCESE) return defined->getDiocese(territory->getNum());
    return defined->getProvince(territory->getNum());
}

void PoliticalData::readGeometryDataFromDB(const PoliticalTerritory* territory) {
    if (PoliticalTerritory* match = findStoredTerritory(territory)) {
        reader.readPoliticalTerritoryGeometry(match, false);
    }
}

void PoliticalData::unloadGeometryData(const PoliticalTerritory* territory) {
    if (PoliticalTerritory* match = findStoredTerritory(territory)) match->unsetGeometry();
}

void PoliticalData::readGlCommandsDataFromDB(const PoliticalTerritory* territory, std::stringbuf* buffer) {
    PoliticalTerritory* match = findStoredTerritory(territory);
    if (!match) return;
    EntityTerritory const* given = dynamic_cast<EntityTerritory const*>(territory);
    DefinedEntityTerritory* main = dynamic_cast<DefinedEntityTerritory*>(match);
    // For a dependent entity, or one that is held and not sovereign, the drawing commands come
    // from the held territory of the stored main territory instead.
    if (territory->getPoliticalLevel() == LEVEL_ENTITY && given && main &&
        (given->getEntityType() == ENTITY_TYPE_DEPENDENT || (!given->isSovereign() && given->isHolded()))) {
        match = main->getHoldedTerritory();
    }
    reader.readTerritoryGlCommands(*match, buffer);
}

PoliticalTerritory* PoliticalData::findPoliticalTerritory(int year, double x, double y) const {
    // The reader sets the three outputs. Only province and people levels map to a stored object,
    // so any other level, or -1 left unset, gives null.
    int entityId = -1, num = -1, level = -1;
    reader.findPoliticalTerritory(year, x, y, entityId, num, level);
    if (level == LEVEL_PROVINCE) return getProvince(year, entityId, num);
    if (level == LEVEL_PEOPLE) return getEntity(year, entityId);
    return nullptr;
}

YearCity* PoliticalData::findYearCity(int year, double x, double y, double distance, int minimumImportance) const {
    int cityId = reader.findYearCity(year, x, y, distance, minimumImportance);
    // A negative id from the reader means no city within the distance.
    if (cityId < 0) return nullptr;
    auto found = citiesById.find(cityId);
    return found == citiesById.end() ? nullptr : found->second->getYearData(year, false);
}

EntityTerritory* PoliticalData::getEntity(int year, int entityId) const {
    auto found = entitiesById.find(entityId);
    return found == entitiesById.end() ? nullptr : found->second->getMainTerritory(year);
}

DioceseTerritory* PoliticalData::getDiocese(int year, int entityId, int num) const {
    DefinedEntityTerritory* defined = dynamic_cast<DefinedEntityTerritory*>(getEntity(year, entityId));
    return defined ? defined->getDiocese(num) : nullptr;
}

ProvinceTerritory* PoliticalData::getProvince(int year, int entityId, int num) const {
    DefinedEntityTerritory* defined = dynamic_cast<DefinedEntityTerritory*>(getEntity(year, entityId));
    return defined ? defined->getProvince(num) : nullptr;
}

PoliticalTerritory* PoliticalData::getTerritoryFromId(int year, std::string id) const {
    if (id.empty()) return nullptr;
    const char letter = id[0];
    switch (letter) {
    case 'e':
    case 'a':
    case 'u':
        // The number after the letter is the entity id; for example "e0000000012" names entity 12.
        return getEntity(year, parseIdNumber(id.substr(1)));
    case 'h':
    case 'n':
    case 'o': {
        DefinedEntityTerritory* defined =
            dynamic_cast<DefinedEntityTerritory*>(getEntity(year, parseIdNumber(id.substr(1))));
        if (!defined) return nullptr;
        if (letter == 'h') return defined->getHoldedTerritory();
        if (letter == 'n') return defined->getNonHoldedSovereignEntityTerritory();
        return defined->getHoldedSovereignEntityTerritory();
    }
    case 'd':
    case 'p': {
        // With an underscore, the entity id is read between the letter and the underscore and the
        // number after it: "p0000000012_0000000003" is province 3 of entity 12.
        size_t underscore = id.find('_');
        int entityId, num;
        if (underscore == std::string::npos) {
            entityId = parseIdNumber(id.substr(1));
            num = parseIdNumber(id);  // the letter stops the number: 0
        } else {
            entityId = parseIdNumber(id.substr(1, underscore - 1));
            num = parseIdNumber(id.substr(underscore + 1));
        }
        if (letter == 'd') return getDiocese(year, entityId, num);
        return getProvince(year, entityId, num);
    }
    default:
        return nullptr;
    }
}

YearCity* PoliticalData::getCityFromId(int year, std::string id) const {
    if (id.empty()) return nullptr;
    // The type letter is skipped and the rest is read as the city id; the year data comes from
    // that city.
    auto found = citiesById.find(parseIdNumber(id.substr(1)));
    return found == citiesById.end() ? nullptr : found->second->getYearData(year, false);
}

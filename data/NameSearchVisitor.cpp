/*
 * Runs a prefix search over the objects a visitor walk passes. Each territory or year city that
 * passes its filter has its default name matched by its own key first, then by its variants. Each
 * hit appends one entry to each of three parallel result vectors, so index i of each vector
 * describes the same hit. setSearch and resetSearchIfInvalid return true only when they emptied
 * the results. While the key is empty, searching is false and visits add nothing.
 */
#include "data/NameSearchVisitor.h"

#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/LongName.h"
#include "data/NameNormalizer.h"
#include "data/PeopleTerritory.h"
#include "data/ProvinceTerritory.h"
#include "data/YearCity.h"

namespace {
std::string normalized(std::string const& text) {
    // Without a normaliser every key is empty, which leaves a search inactive.
    NameNormalizer* normalizer = NameNormalizer::GetNameNormalizer();
    return normalizer ? normalizer->normalize(text) : std::string();
}
}  // namespace

// A searchYear of -1 marks that no search is set. Default names are searched and variants are not
// until searchVariants is set.
NameSearchVisitor::NameSearchVisitor()
    : searchYear(-1), dependenciesMode(false), searching(false), searchDefaultNames(true), searchVariants(false) {}

NameSearchVisitor::NameSearchVisitor(std::string& text) : NameSearchVisitor() {
    searchText = text;
    searchKey = normalized(text);
    searching = !searchKey.empty();
}

void NameSearchVisitor::clearResults() {
    resultObjects.clear();
    resultNameTypes.clear();
    resultTexts.clear();
}

bool NameSearchVisitor::setSearch(int year, std::string& text, bool dependenciesMode) {
    std::string key = normalized(text);
    // Texts are compared by key, so a text with the same key as before keeps the results and
    // returns false, and searchText is not updated.
    if (year == searchYear && dependenciesMode == this->dependenciesMode && key == searchKey) return false;
    searchText = text;
    searchKey = key;
    searchYear = year;
    this->dependenciesMode = dependenciesMode;
    clearResults();
    // An empty key, for example from an empty text, empties the results and leaves the search
    // inactive.
    searching = !searchKey.empty();
    return true;
}

bool NameSearchVisitor::resetSearchIfInvalid(int year, bool dependenciesMode) {
    // Only year and mode are checked here; the key is not.
    if (year == searchYear && dependenciesMode == this->dependenciesMode) return false;
    searchText.clear();
    searchKey.clear();
    clearResults();
    // With -1 here, the next setSearch for any other year sees a change and takes its text.
    searchYear = -1;
    this->dependenciesMode = false;
    searching = false;
    return true;
}

void NameSearchVisitor::visitProvinceTerritory(ProvinceTerritory const& territory) {
    // A province is skipped when inheritsShortName holds for the default language of its year.
    if (!searching || territory.inheritsShortName(getDefaultLanguage(territory.getYear()))) return;
    visitPoliticalTerritory(territory);
}

void NameSearchVisitor::visitDioceseTerritory(DioceseTerritory const& territory) {
    if (searching) visitPoliticalTerritory(territory);
}

void NameSearchVisitor::visitEntityTerritory(DefinedEntityTerritory const& territory) {
    // Territories of type ENTITY_TYPE_DEPENDENT are searched only in dependencies mode.
    if (!searching || (!dependenciesMode && territory.getEntityType() == ENTITY_TYPE_DEPENDENT)) return;
    visitPoliticalTerritory(territory);
}

void NameSearchVisitor::visitPeopleTerritory(PeopleTerritory const& territory) {
    if (searching) visitPoliticalTerritory(territory);
}

void NameSearchVisitor::visitYearCity(YearCity const& city) {
    if (searching) visitNamed(city, city.getDefaultName());
}

void NameSearchVisitor::visitPoliticalTerritory(PoliticalTerritory const& territory) {
    visitNamed(territory, territory.getDefaultName());
}

void NameSearchVisitor::visitNamed(PoliticalObject const& object, Name const* name) {
    if (!name) return;
    // A hit on the default name is recorded as NAME_TYPE_LONG and returns at once, so one visit
    // adds an object at most once. Variants are tried only when there was no such hit.
    if (searchDefaultNames) {
        if (const NameText* found = name->compareToSimpleName(searchKey)) {
            resultObjects.push_back(&object);
            resultNameTypes.push_back(NAME_TYPE_LONG);
            resultTexts.push_back(found);
            return;
        }
    }
    if (searchVariants) {
        if (const NameText* found = name->compareToVariants(searchKey)) {
            resultObjects.push_back(&object);
            resultNameTypes.push_back(NAME_TYPE_VARIANT);
            resultTexts.push_back(found);
        }
    }
}

#pragma once

#include <string>
#include <vector>

#include "data/Language.h"
#include "data/PoliticalDataVisitor.h"

class Name;
class NameText;
class PoliticalObject;
class PoliticalTerritory;

// Collects the territories and year cities of a century whose default name, or
// one of its variants, begins with a typed text (accent- and case-blind).
class NameSearchVisitor : public PoliticalDataVisitor {
public:
    NameSearchVisitor();
    explicit NameSearchVisitor(std::string& text);

    // Takes a new search when year, mode or key differ (emptying the results); true then.
    bool setSearch(int year, std::string& text, bool dependenciesMode);
    // Forgets the search when year or mode differ from its own; true then.
    bool resetSearchIfInvalid(int year, bool dependenciesMode);

    void visitProvinceTerritory(ProvinceTerritory const& territory) override;
    void visitDioceseTerritory(DioceseTerritory const& territory) override;
    void visitEntityTerritory(DefinedEntityTerritory const& territory) override;
    void visitPeopleTerritory(PeopleTerritory const& territory) override;
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const& city) override;
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}

    std::string searchText;
    std::string searchKey;
    int searchYear;
    bool dependenciesMode;
    bool searching;
    bool searchDefaultNames;
    bool searchVariants;
    std::vector<const PoliticalObject*> resultObjects;
    std::vector<OrvantisNameType> resultNameTypes;
    std::vector<const NameText*> resultTexts;

private:
    void visitPoliticalTerritory(PoliticalTerritory const& territory);
    void visitNamed(PoliticalObject const& object, Name const* name);
    void clearResults();
};

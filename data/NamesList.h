#pragma once

#include <string>
#include <utility>

#include <wx/string.h>

#include "data/GeneralName.h"
#include "data/PoliticalDataVisitor.h"

class PoliticalTerritory;
class wxTreeCtrl;

// Every name of every century, with its bearers: the index behind the names tree.
class NamesList : public PoliticalDataVisitor {
public:
    NamesList() = default;
    ~NamesList() override;
    NamesList(NamesList const&) = delete;
    NamesList& operator=(NamesList const&) = delete;

    void visitProvinceTerritory(ProvinceTerritory const& territory) override;
    void visitDioceseTerritory(DioceseTerritory const& territory) override;
    void visitEntityTerritory(DefinedEntityTerritory const& territory) override;
    void visitPeopleTerritory(PeopleTerritory const& territory) override;
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const& city) override;
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}

    // Adds the root "Names" and one expandable item per name, sorted by key.
    virtual void buildTree(wxTreeCtrl& tree);

    GeneralName::Entries const& getNameEntries() const { return nameEntries; }

protected:
    virtual void visitPoliticalTerritory(PoliticalTerritory const& territory);

    GeneralName::Entries nameEntries;
};

// The label of a bearer item.
wxString getDescription(std::pair<const PoliticalObject*, OrvantisNameType> const& bearer);

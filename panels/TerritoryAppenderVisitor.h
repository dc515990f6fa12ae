#pragma once

#include <wx/string.h>
#include <wx/treebase.h>

#include "core/OrvantisLayer.h"
#include "data/PoliticalDataVisitor.h"

class EntityTerritory;
class PoliticalEntityTree;
class PoliticalTerritory;

// Adds the states (with their dioceses and provinces) and the peoples of one
// year to the entity tree. Lives on the stack for one rebuild. A province whose
// diocese has no item gets none; a missing name shows the null-name text.
class TerritoryAppenderVisitor : public PoliticalDataVisitor {
public:
    // tree is borrowed for the visit.
    TerritoryAppenderVisitor(wxTreeItemId root, PoliticalEntityTree* tree, bool dependenciesMode);

    void visitProvinceTerritory(ProvinceTerritory const&) override {}
    void visitDioceseTerritory(DioceseTerritory const&) override {}
    void visitEntityTerritory(DefinedEntityTerritory const& territory) override;
    void visitPeopleTerritory(PeopleTerritory const& territory) override;
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const&) override {}
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}

    // The item text of t listed under the state w.
    wxString getTerritoryName(PoliticalTerritory const& t, EntityTerritory const& w) const;

    // The short form of t's default name; the null-name text when it has none.
    static wxString getShortName(PoliticalTerritory const* t);

private:
    wxTreeItemId append(wxTreeItemId const& parent, wxString const& text, int image,
                        PoliticalTerritory const* territory, LabelsLayer style, bool bold);

    wxTreeItemId root;
    PoliticalEntityTree* tree;
    bool dependenciesMode;
};

#pragma once

#include <wx/treebase.h>

class PoliticalTerritory;

// The territory an item of the entity tree stands for. The territory is
// borrowed from the political store; the tree owns this object.
class PoliticalTerritoryTreeItem : public wxTreeItemData {
public:
    explicit PoliticalTerritoryTreeItem(PoliticalTerritory const* territory) : territory(territory) {}

    PoliticalTerritory const* territory;
};

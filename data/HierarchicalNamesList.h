#pragma once

#include "data/NamesList.h"

// A names list that hangs a territory's long form and variants under the entry
// of its short form. Abstract: the supranational visit is left to a subclass.
class HierarchicalNamesList : public NamesList {
public:
    void visitSupranationalTerritory(SupranationalTerritory const& territory) override = 0;
    void buildTree(wxTreeCtrl& tree) override;

protected:
    void visitPoliticalTerritory(PoliticalTerritory const& territory) override;
};

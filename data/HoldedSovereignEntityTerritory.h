#pragma once

#include "data/EntityTerritory.h"

class DefinedEntityTerritory;

// The part where an entity is sovereign but held by another. Embedded in its entity territory.
class HoldedSovereignEntityTerritory : public EntityTerritory {
public:
    HoldedSovereignEntityTerritory(int year, DefinedEntityTerritory& parent, int num);

    void accept(PoliticalDataVisitor&, int) override {}
    int getPoliticalLevel() const override { return 1; }
    int getEntityType() const override;
    bool isSovereign() const override { return true; }
    bool isHolded() const override { return true; }
    DefinedEntityTerritory* getParent() const { return parent; }

private:
    DefinedEntityTerritory* parent;
};

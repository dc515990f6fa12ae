#pragma once

#include "data/EntityTerritory.h"

class DefinedEntityTerritory;

// The part where an entity is sovereign and not held. Embedded in its entity territory.
class NonHoldedSovereignEntityTerritory : public EntityTerritory {
public:
    NonHoldedSovereignEntityTerritory(int year, DefinedEntityTerritory& parent, int num);

    void accept(PoliticalDataVisitor&, int) override {}
    int getPoliticalLevel() const override { return 1; }
    int getEntityType() const override;
    bool isSovereign() const override { return true; }
    bool isHolded() const override { return false; }
    DefinedEntityTerritory* getParent() const { return parent; }

private:
    DefinedEntityTerritory* parent;
};

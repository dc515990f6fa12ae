#pragma once

#include <vector>

#include "data/EntityTerritory.h"

class DefinedEntityTerritory;
class ProvinceTerritory;

// The part an entity holds in other entities' land. Embedded in its entity territory.
class HolderEntityTerritory : public EntityTerritory {
public:
    HolderEntityTerritory(int year, DefinedEntityTerritory& parent, int num);

    void accept(PoliticalDataVisitor&, int) override {}
    int getPoliticalLevel() const override { return 1; }
    int getEntityType() const override;
    bool isSovereign() const override { return false; }
    bool isHolded() const override { return true; }
    DefinedEntityTerritory* getParent() const { return parent; }

    // The provinces of other owners that the entity holds.
    std::vector<ProvinceTerritory*> const& getProvinces() const;
    // The first of them with that number, or null.
    ProvinceTerritory* getProvince(int num) const;

private:
    DefinedEntityTerritory* parent;
};

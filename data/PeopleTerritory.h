#pragma once

#include "data/EntityTerritory.h"

// The territory of an autonomous people in one slice.
class PeopleTerritory : public EntityTerritory {
public:
    // Becomes the owner's main territory of the slice (replacing an earlier one).
    PeopleTerritory(int year, PoliticalEntity& owner, int num, geos::geom::Geometry* geometry = nullptr);

    void accept(PoliticalDataVisitor& visitor, int level) override;
    int getPoliticalLevel() const override { return 5; }
    int getEntityType() const override { return ENTITY_TYPE_PEOPLE; }
    bool isSovereign() const override { return true; }
    bool isHolded() const override { return false; }
};

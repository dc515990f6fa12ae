#pragma once

#include "data/PoliticalTerritory.h"

// Entity types answered by getEntityType.
const int ENTITY_TYPE_SOVEREIGN = 1;  // an entity territory with provinces of its own
const int ENTITY_TYPE_DEPENDENT = 2;  // an entity territory without provinces
const int ENTITY_TYPE_PEOPLE = 3;
const int ENTITY_TYPE_SUPRANATIONAL = 4;

class PoliticalEntity;

// The main territory of an entity in a slice, or one of an entity territory's parts.
class EntityTerritory : public PoliticalTerritory {
public:
    using PoliticalTerritory::PoliticalTerritory;

    std::string getDescription() const override;

    virtual bool containsSubTerritories() const { return false; }
    // Frees the plain geometry; the area keeps its value.
    virtual void unsetGeometriesHierarchy() { unsetGeometry(); }
    virtual int getEntityType() const = 0;
    virtual bool isSovereign() const = 0;
    virtual bool isHolded() const = 0;

    // Makes this territory the entity's main territory of its slice.
    void addToOwner(PoliticalEntity& entity);
};

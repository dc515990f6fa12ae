#pragma once

#include "data/PoliticalLevel.h"
#include "data/PoliticalObject.h"

class EntityTerritory;

// A state, autonomous people or supranational body across the centuries: at
// most one main territory per century slice, owned.
class PoliticalEntity : public PoliticalObject {
public:
    explicit PoliticalEntity(unsigned int id);
    ~PoliticalEntity() override;
    PoliticalEntity(PoliticalEntity const&) = delete;
    PoliticalEntity& operator=(PoliticalEntity const&) = delete;

    void accept(PoliticalDataVisitor& visitor, int level) override;
    std::string getDescription() const override;
    int getType() const override { return POLITICAL_OBJECT_ENTITY; }

    unsigned int getEntityId() const { return entityId; }
    // The main territory of the year's slice; null when none or the year is outside 0 to 2099.
    EntityTerritory* getMainTerritory(int year) const;
    // Deletes the territory stored for the slice, if any, and stores the new one.
    void addMainTerritory(int year, EntityTerritory* territory);

private:
    unsigned int entityId;
    EntityTerritory* mainTerritories[CENTURY_SLICES];
};

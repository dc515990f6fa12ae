/*
 * An entity keeps one owned main territory per century slice, indexed by centurySlice. A lookup
 * outside 0 to 2099 returns null, and an add outside that range is ignored. Visitors reach it
 * through visitEntity.
 */
#include "data/PoliticalEntity.h"

#include "core/Texts.h"
#include "data/EntityTerritory.h"
#include "data/PoliticalDataVisitor.h"

PoliticalEntity::PoliticalEntity(unsigned int id) : entityId(id) {
    for (EntityTerritory*& territory : mainTerritories) territory = nullptr;
}

PoliticalEntity::~PoliticalEntity() {
    for (EntityTerritory* territory : mainTerritories) delete territory;
}

void PoliticalEntity::accept(PoliticalDataVisitor& visitor, int) {
    visitor.visitEntity(*this);
}

std::string PoliticalEntity::getDescription() const {
    return SOVEREIGN_STATE_TEXT;
}

EntityTerritory* PoliticalEntity::getMainTerritory(int year) const {
    int slice = centurySlice(year);
    return slice < 0 ? nullptr : mainTerritories[slice];
}

void PoliticalEntity::addMainTerritory(int year, EntityTerritory* territory) {
    int slice = centurySlice(year);
    if (slice < 0) return;
    // The old territory is deleted only when it is a different pointer, so storing the same
    // territory again keeps it alive; a null entry deletes nothing.
    if (mainTerritories[slice] != territory) delete mainTerritories[slice];
    mainTerritories[slice] = territory;
}

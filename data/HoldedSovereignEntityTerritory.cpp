/*
 * Implements the held-sovereign part, which takes its owner and entity type from the entity
 * territory embedding it and uses the id letter 'o'.
 */
#include "data/HoldedSovereignEntityTerritory.h"

#include "data/DefinedEntityTerritory.h"

HoldedSovereignEntityTerritory::HoldedSovereignEntityTerritory(int year, DefinedEntityTerritory& parent, int num)
    : EntityTerritory(year, *parent.getOwner(), num), parent(&parent) {
    setIdFromOwner('o');
}

int HoldedSovereignEntityTerritory::getEntityType() const {
    return parent->getEntityType();
}

/*
 * Builds the sovereign, unheld part of an entity territory: it shares its parent's owner, takes an
 * id marked 'n', and reports its parent's entity type.
 */
#include "data/NonHoldedSovereignEntityTerritory.h"

#include "data/DefinedEntityTerritory.h"

NonHoldedSovereignEntityTerritory::NonHoldedSovereignEntityTerritory(int year, DefinedEntityTerritory& parent, int num)
    : EntityTerritory(year, *parent.getOwner(), num), parent(&parent) {
    setIdFromOwner('n');
}

int NonHoldedSovereignEntityTerritory::getEntityType() const {
    return parent->getEntityType();
}

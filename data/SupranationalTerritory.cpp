/*
 * Builds a supranational territory that registers itself as its owner's main territory for its
 * year, and passes visitors on only at the supranational level.
 */
#include "data/SupranationalTerritory.h"

#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"

SupranationalTerritory::SupranationalTerritory(int year, PoliticalEntity& owner, int num,
                                               geos::geom::Geometry* geometry)
    : EntityTerritory(year, owner, num, geometry) {
    owner.addMainTerritory(year, this);
    setIdFromOwner('u');
}

void SupranationalTerritory::accept(PoliticalDataVisitor& visitor, int level) {
    // Any other level makes the call do nothing.
    if (level == LEVEL_SUPRANATIONAL) visitor.visitSupranationalTerritory(*this);
}

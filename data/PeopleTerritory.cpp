/*
 * Builds the territory of a people for one slice, making it the owner's main territory and giving
 * it an id marked 'a'.
 */
#include "data/PeopleTerritory.h"

#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"

PeopleTerritory::PeopleTerritory(int year, PoliticalEntity& owner, int num, geos::geom::Geometry* geometry)
    : EntityTerritory(year, owner, num, geometry) {
    owner.addMainTerritory(year, this);
    setIdFromOwner('a');
}

void PeopleTerritory::accept(PoliticalDataVisitor& visitor, int level) {
    // Visitors reach a people territory only at levels other than entity, province, diocese and
    // supranational.
    switch (level) {
    case LEVEL_ENTITY:
    case LEVEL_PROVINCE:
    case LEVEL_DIOCESE:
    case LEVEL_SUPRANATIONAL:
        break;
    default:
        visitor.visitPeopleTerritory(*this);
    }
}

/*
 * Builds a diocese that adds itself to its parent entity territory, which then deletes it, and
 * sends visits to the visitor's diocese handler whatever the level.
 */
#include "data/DioceseTerritory.h"

#include "data/DefinedEntityTerritory.h"
#include "data/PoliticalDataVisitor.h"

DioceseTerritory::DioceseTerritory(int year, PoliticalEntity& owner, int num, DefinedEntityTerritory& parent,
                                   bool holded, geos::geom::Geometry* geometry)
    : PoliticalTerritory(year, owner, num, geometry), parent(&parent), holded(holded) {
    parent.addDioceseTerritory(this);
    setIdWithNum('d');
}

void DioceseTerritory::accept(PoliticalDataVisitor& visitor, int) {
    visitor.visitDioceseTerritory(*this);
}

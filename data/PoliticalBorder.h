#pragma once

#include "data/GeometricalFeature.h"

// One border line of a map layer in one slice, coloured by its entity.
class PoliticalBorder : public GeometricalFeature {
public:
    PoliticalBorder(geos::geom::Geometry* geometry, int entityId, int politicalLevel, int type)
        : GeometricalFeature(geometry), entityId(entityId), politicalLevel(politicalLevel), type(type) {}

    int getEntityId() const { return entityId; }
    int getPoliticalLevel() const { return politicalLevel; }
    int getBorderType() const { return type; }

private:
    int entityId;
    int politicalLevel;
    int type;
};

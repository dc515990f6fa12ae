#pragma once

#include <memory>

#include <geos/geom/MultiPolygon.h>

#include "tools/atlasgen/HeightField.h"

// Marching squares over a height field: the areas above a level as polygons.
// Rings run with the higher side on their left, so outer rings come out
// counter-clockwise and holes clockwise; holes go to the smallest shell around them.
class ContourTracer {
public:
    explicit ContourTracer(HeightField const& field);

    // The areas above the level, each polygon with its holes; null when none.
    std::unique_ptr<geos::geom::MultiPolygon> areasAbove(double level) const;

private:
    HeightField const& field;
};

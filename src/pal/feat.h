#pragma once

#include <geos_c.h>

namespace pal {

class PointSet;

// One simple part (point, line string or polygon) of a registered geometry,
// made by splitGeom. The record owns its coordinate arrays, its hole array and
// the hole point sets; whoever takes them over sets the fields to null before
// deleting the record.
class Feat {
public:
    Feat() = default;
    ~Feat();
    Feat(Feat const&) = delete;
    Feat& operator=(Feat const&) = delete;

    GEOSGeometry const* geometry = nullptr;  // borrowed from the registered geometry
    char const* id = nullptr;                // borrowed
    int type = 0;                            // GEOS type id: 0 point, 1 line string, 3 polygon
    int pointCount = 0;
    double* x = nullptr;
    double* y = nullptr;
    double bbox[4] = {0, 0, 0, 0};  // xmin, ymin, xmax, ymax of every coordinate read
    int holeCount = 0;
    PointSet** holes = nullptr;
};

}  // namespace pal

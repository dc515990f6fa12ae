#pragma once

#include "data/PhysicalFeature.h"

// The area above one height (200, 500, 1000, 2000 or 3500), the same in every century.
class MountainIsoline : public PhysicalFeature {
public:
    MountainIsoline(geos::geom::Geometry* geometry, int id, int height)
        : PhysicalFeature(geometry, -1, id), height(height) {}

    int getHeight() const { return height; }

private:
    int height;
};

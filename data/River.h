#pragma once

#include "data/PhysicalFeature.h"

// A river line: size 1 small, 2 big; year -1 for a river of every century.
class River : public PhysicalFeature {
public:
    River(geos::geom::Geometry* geometry, int year, int id, int size)
        : PhysicalFeature(geometry, year, id), size(size) {}

    int getSize() const { return size; }

private:
    int size;
};

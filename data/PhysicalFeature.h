#pragma once

#include "data/GeometricalFeature.h"

// A physical feature of one century slice, or of every century (year -1).
class PhysicalFeature : public GeometricalFeature {
public:
    PhysicalFeature(geos::geom::Geometry* geometry, int year, int id)
        : GeometricalFeature(geometry), year(year), id(id) {}

    int getYear() const { return year; }
    int getId() const { return id; }

protected:
    int year;
    int id;
};

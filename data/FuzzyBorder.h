#pragma once

#include "data/GeometricalFeature.h"

// An uncertain border of one slice: its area and that area grown by 500 map units.
class FuzzyBorder : public GeometricalFeature {
public:
    FuzzyBorder(geos::geom::Geometry* geometry, int year, int id, int politicalLevel);
    ~FuzzyBorder() override;

    int getYear() const { return year; }
    int getId() const { return id; }
    int getPoliticalLevel() const { return politicalLevel; }
    const geos::geom::Geometry* getZone() const { return zone; }

private:
    int year;
    int id;
    int politicalLevel;
    geos::geom::Geometry* zone;
};

/*
 * Pairs a border geometry with its own 500-unit buffer, built at construction (null without a
 * geometry) and deleted here.
 */
#include "data/FuzzyBorder.h"

#include <geos/geom/Geometry.h>

FuzzyBorder::FuzzyBorder(geos::geom::Geometry* geometry, int year, int id, int politicalLevel)
    : GeometricalFeature(geometry),
      year(year),
      id(id),
      politicalLevel(politicalLevel),
      zone(geometry ? geometry->buffer(500.0).release() : nullptr) {}

FuzzyBorder::~FuzzyBorder() {
    delete zone;
}

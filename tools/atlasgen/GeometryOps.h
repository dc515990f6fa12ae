#pragma once

#include <memory>
#include <string>
#include <vector>

#include <geos/geom/Coordinate.h>
#include <geos/geom/Geometry.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/geom/MultiLineString.h>
#include <geos/geom/MultiPolygon.h>

typedef std::unique_ptr<geos::geom::Geometry> GeometryPtr;

// The geometry helpers of the generator, over one shared GEOS factory.
class GeometryOps {
public:
    static geos::geom::GeometryFactory const& factory();

    // Union of the given areas; null when the list is empty.
    static GeometryPtr unite(std::vector<geos::geom::Geometry const*> const& parts);
    // The polygons of g as one multipolygon, shells clockwise and holes counter-clockwise;
    // null when g has no area.
    static std::unique_ptr<geos::geom::MultiPolygon> areas(geos::geom::Geometry const* g);
    // The lines of g as one multi line string, merged where they join; null when none.
    static std::unique_ptr<geos::geom::MultiLineString> lines(geos::geom::Geometry const* g);
    // The polygons of g bigger than minArea, simplified for label placement.
    static std::unique_ptr<geos::geom::MultiPolygon> labelling(geos::geom::Geometry const* g,
                                                                double tolerance, double minArea);
    static GeometryPtr ring(std::vector<geos::geom::Coordinate> const& closed);
    static GeometryPtr rectangle(double minX, double minY, double maxX, double maxY);
    static GeometryPtr point(double x, double y);
    static GeometryPtr lineString(std::vector<geos::geom::Coordinate> const& coordinates);
    // Well-known binary, little endian, two dimensions.
    static std::string wkb(geos::geom::Geometry const& g);
    // Signed area of a ring: positive when it runs counter-clockwise.
    static double signedArea(std::vector<geos::geom::Coordinate> const& closed);
};

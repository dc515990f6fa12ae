/*
 * Checks the area computations of GeometricalFeature on WKT shapes given in Mercator units.
 * getArea gives the planar area; computeRealArea gives the area on the globe, returning -1 for
 * features without areal geometry. The ring helper's sign follows orientation and a flag. Holes
 * subtract and multipolygon parts add. Far from the equator the real area shrinks well below the
 * planar area.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <geos/geom/Geometry.h>
#include <geos/geom/LineString.h>
#include <geos/geom/Polygon.h>
#include <geos/io/WKTReader.h>

#include "data/GeometricalFeature.h"

namespace {

// The geometry is parsed and released from the reader's unique_ptr, so the caller gets a raw
// pointer and must arrange its release.
geos::geom::Geometry* read(std::string const& wkt) {
    geos::io::WKTReader reader;
    return reader.read(wkt).release();
}

// A square of side 100 km near the equator, clockwise on the map (north up).
const char* const SQUARE_CW = "POLYGON((0 0, 0 100000, 100000 100000, 100000 0, 0 0))";

TEST(TerritoryArea, NotArealGivesMinusOne) {
    for (const char* wkt : {"POINT(1 2)", "LINESTRING(0 0, 1 1)", "GEOMETRYCOLLECTION(POINT(1 2))"}) {
        GeometricalFeature feature(read(wkt));
        // Points, lines and collections without polygons all give -1, the same value as a feature
        // with no geometry at all.
        EXPECT_EQ(-1, feature.computeRealArea()) << wkt;
    }
    GeometricalFeature none;
    EXPECT_EQ(-1, none.computeRealArea());
    EXPECT_EQ(-1, none.getArea());
}

TEST(TerritoryArea, RingOrientationGivesTheSign) {
    std::unique_ptr<geos::geom::Geometry> square(read(SQUARE_CW));
    auto const* ring = static_cast<geos::geom::Polygon*>(square.get())->getExteriorRing();
    double clockwise = computeSimplePolygonAreaOpenLayerAlgo(ring, false);
    // The expected 1e10 is 100000 × 100000 square metres. Near the equator Mercator scale is close
    // to 1, so a 1% tolerance suffices.
    EXPECT_NEAR(1e10, clockwise, 1e10 * 0.01);  // about the planar area near the equator
    // The flag only flips the sign; the magnitude is the same.
    EXPECT_EQ(-clockwise, computeSimplePolygonAreaOpenLayerAlgo(ring, true));
    std::unique_ptr<geos::geom::Geometry> line(read("LINESTRING(5 5, 5 5)"));
    std::unique_ptr<geos::geom::Geometry> empty(read("LINESTRING EMPTY"));
    // An empty ring and a ring of two equal points enclose nothing and give exactly 0.
    EXPECT_EQ(0, computeSimplePolygonAreaOpenLayerAlgo(static_cast<geos::geom::LineString*>(empty.get()), false));
    EXPECT_EQ(0, computeSimplePolygonAreaOpenLayerAlgo(static_cast<geos::geom::LineString*>(line.get()), false));
}

TEST(TerritoryArea, HolesAndMultiPolygons) {
    GeometricalFeature square(read(SQUARE_CW));
    double whole = square.computeRealArea();
    // a counter-clockwise hole of a quarter of the square
    GeometricalFeature holed(read("POLYGON((0 0, 0 100000, 100000 100000, 100000 0, 0 0),"
                                  "(0 0, 50000 0, 50000 50000, 0 50000, 0 0))"));
    // The hole is a quarter of the square, so 0.75 of the whole remains, to within 0.1%.
    EXPECT_NEAR(0.75 * whole, holed.computeRealArea(), whole * 1e-3);
    GeometricalFeature twice(read("MULTIPOLYGON(((0 0, 0 100000, 100000 100000, 100000 0, 0 0)),"
                                  "((200000 0, 200000 100000, 300000 100000, 300000 0, 200000 0)))"));
    EXPECT_NEAR(2 * whole, twice.computeRealArea(), whole * 1e-3);
}

TEST(TerritoryArea, FarNorthIsMuchSmallerThanThePlanarArea) {
    // 100 km Mercator square at y = 8,000,000 (about 58 degrees north)
    GeometricalFeature north(read("POLYGON((0 8000000, 0 8100000, 100000 8100000, 100000 8000000, 0 8000000))"));
    // At y = 8,000,000 (about 58° N) the Mercator scale is about 1/cos²φ. With cos 58° ≈ 0.53, the
    // real area should be near 0.28 of the planar 1e10, inside the 0.2 to 0.35 bounds checked.
    EXPECT_DOUBLE_EQ(1e10, north.getArea());
    EXPECT_LT(north.computeRealArea(), 0.35 * north.getArea());
    EXPECT_GT(north.computeRealArea(), 0.2 * north.getArea());
}

}  // namespace

/*
 * Wraps GEOS for the generator with one shared factory and builders for rings, rectangles, points
 * and lines. It extracts the polygons or lines from any result, and provides union, label
 * simplification, WKB output and a shoelace signed area. Results that could be empty come back as
 * null rather than as empty geometries, and area and line results are normalised so that their
 * order is stable.
 */
#include "tools/atlasgen/GeometryOps.h"

#include <sstream>

#include <geos/geom/CoordinateArraySequence.h>
#include <geos/geom/GeometryCollection.h>
#include <geos/geom/LineString.h>
#include <geos/geom/LinearRing.h>
#include <geos/geom/Point.h>
#include <geos/geom/Polygon.h>
#include <geos/io/WKBWriter.h>
#include <geos/operation/linemerge/LineMerger.h>
#include <geos/simplify/TopologyPreservingSimplifier.h>

using geos::geom::Coordinate;
using geos::geom::Geometry;
using geos::geom::GeometryTypeId;

namespace {

void collect(Geometry const* g, GeometryTypeId type, std::vector<Geometry const*>& out) {
    // Takes g when its type matches exactly, and otherwise descends into collections and
    // multi-geometries; null and empty inputs add nothing.
    if (!g || g->isEmpty()) return;
    if (g->getGeometryTypeId() == type) {
        out.push_back(g);
        return;
    }
    if (g->getNumGeometries() > 1 || g->getGeometryTypeId() == geos::geom::GEOS_GEOMETRYCOLLECTION ||
        g->getGeometryTypeId() == geos::geom::GEOS_MULTIPOLYGON ||
        g->getGeometryTypeId() == geos::geom::GEOS_MULTILINESTRING) {
        for (size_t i = 0; i < g->getNumGeometries(); ++i) collect(g->getGeometryN(i), type, out);
    }
}

}  // namespace

geos::geom::GeometryFactory const& GeometryOps::factory() {
    // Created on first use and kept for the program's life; every geometry built here shares it.
    static geos::geom::GeometryFactory::Ptr theFactory = geos::geom::GeometryFactory::create();
    return *theFactory;
}

GeometryPtr GeometryOps::unite(std::vector<Geometry const*> const& parts) {
    // Returns null for no parts, and a single part is cloned without a union.
    if (parts.empty()) return nullptr;
    if (parts.size() == 1) return parts[0]->clone();
    std::vector<std::unique_ptr<Geometry>> copies;
    copies.reserve(parts.size());
    for (Geometry const* part : parts) copies.push_back(part->clone());
    // All copies go into one collection so that GEOS merges them in a single union.
    std::unique_ptr<Geometry> collection = factory().buildGeometry(std::move(copies));
    return collection->Union();
}

std::unique_ptr<geos::geom::MultiPolygon> GeometryOps::areas(Geometry const* g) {
    std::vector<Geometry const*> polygons;
    collect(g, geos::geom::GEOS_POLYGON, polygons);
    if (polygons.empty()) return nullptr;
    std::vector<std::unique_ptr<geos::geom::Polygon>> copies;
    for (Geometry const* polygon : polygons) {
        // Zero-area polygons are dropped; if none remain, the result is null rather than an empty
        // multipolygon.
        if (polygon->getArea() <= 0.0) continue;
        std::unique_ptr<Geometry> copy = polygon->clone();
        copies.emplace_back(static_cast<geos::geom::Polygon*>(copy.release()));
    }
    if (copies.empty()) return nullptr;
    std::unique_ptr<geos::geom::MultiPolygon> result = factory().createMultiPolygon(std::move(copies));
    result->normalize();
    return result;
}

std::unique_ptr<geos::geom::MultiLineString> GeometryOps::lines(Geometry const* g) {
    std::vector<Geometry const*> parts;
    collect(g, geos::geom::GEOS_LINESTRING, parts);
    if (parts.empty()) return nullptr;
    geos::operation::linemerge::LineMerger merger;
    // The merger joins lines that meet end to end into longer lines.
    for (Geometry const* part : parts) merger.add(part);
    std::vector<std::unique_ptr<geos::geom::LineString>> merged = merger.getMergedLineStrings();
    if (merged.empty()) return nullptr;
    std::unique_ptr<geos::geom::MultiLineString> result = factory().createMultiLineString(std::move(merged));
    result->normalize();
    return result;
}

std::unique_ptr<geos::geom::MultiPolygon> GeometryOps::labelling(Geometry const* g, double tolerance,
                                                                 double minArea) {
    if (!g || g->isEmpty()) return nullptr;
    // Topology-preserving simplification keeps rings from crossing or collapsing into each other.
    std::unique_ptr<Geometry> simple = geos::simplify::TopologyPreservingSimplifier::simplify(g, tolerance);
    std::vector<Geometry const*> polygons;
    collect(simple.get(), geos::geom::GEOS_POLYGON, polygons);
    double largest = 0.0;
    for (Geometry const* polygon : polygons) largest = std::max(largest, polygon->getArea());
    std::vector<std::unique_ptr<geos::geom::Polygon>> kept;
    for (Geometry const* polygon : polygons) {
        // The largest part never has area < largest, so it always stays. For example, with minArea
        // 100, parts of 500, 80 and 120 keep 500 and 120.
        double area = polygon->getArea();
        // Keep the main part always; islands only when big enough to carry a label.
        if (area <= 0.0 || (area < minArea && area < largest)) continue;
        std::unique_ptr<Geometry> copy = polygon->clone();
        kept.emplace_back(static_cast<geos::geom::Polygon*>(copy.release()));
    }
    // When simplification leaves no polygon with area, the unsimplified polygons are used instead.
    if (kept.empty()) return areas(g);
    std::unique_ptr<geos::geom::MultiPolygon> result = factory().createMultiPolygon(std::move(kept));
    result->normalize();
    return result;
}

GeometryPtr GeometryOps::ring(std::vector<Coordinate> const& closed) {
    // The caller must repeat the first coordinate at the end, as a LinearRing requires.
    std::vector<Coordinate> copy(closed);
    std::unique_ptr<geos::geom::LinearRing> shell =
        factory().createLinearRing(std::make_unique<geos::geom::CoordinateArraySequence>(std::move(copy)));
    return factory().createPolygon(std::move(shell));
}

GeometryPtr GeometryOps::rectangle(double minX, double minY, double maxX, double maxY) {
    // Corners run min-min, min-max, max-max, max-min, which is clockwise, so signedArea of this
    // ring is negative.
    return ring({Coordinate(minX, minY), Coordinate(minX, maxY), Coordinate(maxX, maxY),
                 Coordinate(maxX, minY), Coordinate(minX, minY)});
}

GeometryPtr GeometryOps::point(double x, double y) {
    return GeometryPtr(factory().createPoint(Coordinate(x, y)));
}

GeometryPtr GeometryOps::lineString(std::vector<Coordinate> const& coordinates) {
    std::vector<Coordinate> copy(coordinates);
    return factory().createLineString(std::make_unique<geos::geom::CoordinateArraySequence>(std::move(copy)));
}

std::string GeometryOps::wkb(Geometry const& g) {
    // Writes two-dimensional, little-endian WKB without an SRID; the SQL supplies it, as in
    // GeomFromWKB(?, 3395).
    geos::io::WKBWriter writer(2, geos::io::WKBConstants::wkbNDR, false);
    std::ostringstream out;
    writer.write(g, out);
    return out.str();
}

double GeometryOps::signedArea(std::vector<Coordinate> const& closed) {
    double sum = 0.0;
    for (size_t i = 0; i + 1 < closed.size(); ++i) {
        // Shoelace sum, positive for counter-clockwise rings. For example,
        // (0,0),(1,0),(1,1),(0,1),(0,0) sums to 0 + 1 + 1 + 0 = 2, giving area 1.
        sum += closed[i].x * closed[i + 1].y - closed[i + 1].x * closed[i].y;
    }
    return sum / 2.0;
}

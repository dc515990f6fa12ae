/*
 * Traces a height field's contour at one level by marching squares and builds a GEOS multipolygon
 * from it. areasAbove first links, cell by cell, each crossing on a grid edge to the next
 * crossing. It then walks the links into closed rings, splits them by signed area into shells and
 * holes, and hands each hole to the smallest shell holding it. Finally it builds a normalised
 * result with the shared GeometryOps factory.
 */
#include "tools/atlasgen/ContourTracer.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <geos/algorithm/PointLocation.h>
#include <geos/geom/CoordinateArraySequence.h>
#include <geos/geom/LinearRing.h>
#include <geos/geom/Polygon.h>

#include "tools/atlasgen/GeometryOps.h"

using geos::geom::Coordinate;

namespace {

// A crossing point is identified by its grid edge: horizontal edges (i, j)-(i+1, j)
// and vertical edges (i, j)-(i, j+1).
int64_t edgeKey(int i, int j, bool vertical) {
    // For example, the vertical edge at i 5, j 3 gives (3,000,000 + 5) × 2 + 1 = 6,000,011.
    // Decoding halves the key and splits by 1,000,000, so column indices must stay below
    // 1,000,000.
    return (static_cast<int64_t>(j) * 1000000 + i) * 2 + (vertical ? 1 : 0);
}

struct Ring {
    std::vector<Coordinate> points;
    double area;
    geos::geom::Envelope envelope;
};

}  // namespace

ContourTracer::ContourTracer(HeightField const& field) : field(field) {}

std::unique_ptr<geos::geom::MultiPolygon> ContourTracer::areasAbove(double level) const {
    int nx = field.columns(), ny = field.rows();
    auto above = [&](int i, int j) { return field.at(i, j) > level; };
    auto crossing = [&](int i, int j, bool vertical) {
        int i2 = vertical ? i : i + 1, j2 = vertical ? j + 1 : j;
        double a = field.at(i, j), b = field.at(i2, j2);
        // Only edges with one end above and one not get interpolated, so b − a is never zero and t
        // stays within 0..1.
        double t = (level - a) / (b - a);
        return Coordinate(field.x(i) + (field.x(i2) - field.x(i)) * t, field.y(j) + (field.y(j2) - field.y(j)) * t);
    };

    // A segment runs from the edge where the boundary, going counter-clockwise, passes from above
    // to below, to the edge where it comes back up.
    std::map<int64_t, int64_t> next;  // segment from crossing to crossing
    for (int j = 0; j + 1 < ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            // Corners counter-clockwise from the bottom left; edge k runs from corner k to k+1.
            bool corner[4] = {above(i, j), above(i + 1, j), above(i + 1, j + 1), above(i, j + 1)};
            int64_t keys[4] = {edgeKey(i, j, false), edgeKey(i + 1, j, true), edgeKey(i, j + 1, false),
                               edgeKey(i, j, true)};
            int downs[2], ups[2], nd = 0, nu = 0;
            for (int k = 0; k < 4; ++k) {
                bool from = corner[k], to = corner[(k + 1) % 4];
                if (from && !to) downs[nd++] = k;
                if (!from && to) ups[nu++] = k;
            }
            if (nd == 1) {
                next[keys[downs[0]]] = keys[ups[0]];
            } else if (nd == 2) {
                double centre = (field.at(i, j) + field.at(i + 1, j) + field.at(i + 1, j + 1) + field.at(i, j + 1)) / 4.0;
                int shift = centre > level ? 1 : 3;
                for (int d = 0; d < 2; ++d) next[keys[downs[d]]] = keys[(downs[d] + shift) % 4];
            }
        }
    }

    std::vector<Ring> shells, holes;
    // Each walk starts at the smallest remaining key and erases every link it follows, so each
    // segment ends up in exactly one ring.
    while (!next.empty()) {
        int64_t start = next.begin()->first;
        Ring ring;
        int64_t key = start;
        do {
            int64_t cell = key / 2;
            bool vertical = key % 2 == 1;
            ring.points.push_back(crossing(static_cast<int>(cell % 1000000), static_cast<int>(cell / 1000000), vertical));
            auto it = next.find(key);
            if (it == next.end()) break;
            key = it->second;
            next.erase(it);
        } while (key != start);
        if (ring.points.size() < 3) continue;
        ring.points.push_back(ring.points.front());
        // A positive (counter-clockwise) area makes a shell; a negative one makes a hole.
        ring.area = GeometryOps::signedArea(ring.points);
        for (Coordinate const& c : ring.points) ring.envelope.expandToInclude(c);
        (ring.area > 0 ? shells : holes).push_back(std::move(ring));
    }
    if (shells.empty()) return nullptr;

    // Smallest shells come first, so the first match below is the tightest shell.
    std::sort(shells.begin(), shells.end(), [](Ring const& a, Ring const& b) { return a.area < b.area; });
    std::vector<std::unique_ptr<geos::geom::CoordinateArraySequence>> shellPoints;
    for (Ring& shell : shells) {
        shellPoints.push_back(std::make_unique<geos::geom::CoordinateArraySequence>(std::move(shell.points)));
    }
    std::vector<std::vector<size_t>> holesOf(shells.size());
    for (size_t h = 0; h < holes.size(); ++h) {
        Coordinate const& probe = holes[h].points.front();
        for (size_t s = 0; s < shells.size(); ++s) {
            // A shell smaller than the hole (hole areas are negative) or whose envelope does not
            // cover it is skipped before the point-in-ring test.
            if (shells[s].area < -holes[h].area || !shells[s].envelope.covers(holes[h].envelope)) continue;
            if (geos::algorithm::PointLocation::isInRing(probe, shellPoints[s].get())) {
                holesOf[s].push_back(h);
                break;
            }
        }
    }

    geos::geom::GeometryFactory const& factory = GeometryOps::factory();
    std::vector<std::unique_ptr<geos::geom::Polygon>> polygons;
    for (size_t s = 0; s < shells.size(); ++s) {
        auto shell = factory.createLinearRing(std::move(shellPoints[s]));
        std::vector<std::unique_ptr<geos::geom::LinearRing>> inner;
        for (size_t h : holesOf[s]) {
            inner.push_back(factory.createLinearRing(
                std::make_unique<geos::geom::CoordinateArraySequence>(std::vector<Coordinate>(holes[h].points))));
        }
        polygons.push_back(factory.createPolygon(std::move(shell), std::move(inner)));
    }
    std::unique_ptr<geos::geom::MultiPolygon> result = factory.createMultiPolygon(std::move(polygons));
    result->normalize();
    return result;
}

/*
 * Cuts the land into province cells with stable shapes and records which cells touch. The
 * constructor forks its own random source and draws the bend seed before anything else. It then
 * scatters seeds on a jittered grid over land, gives big unseeded islands a seed, and builds
 * clipped, bent Voronoi cells. Delaunay edges between seeds are tested for a shared bent land
 * border (neighbours) or a short gap (sea links). Regions are grown last because they need the
 * neighbour lists, and ball and hopDistances walk those same lists later.
 */
#include "tools/atlasgen/ProvinceCells.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include <geos/geom/MultiLineString.h>
#include <geos/geom/MultiPoint.h>
#include <geos/geom/Point.h>
#include <geos/geom/prep/PreparedGeometry.h>
#include <geos/geom/prep/PreparedGeometryFactory.h>
#include <geos/operation/intersection/Rectangle.h>
#include <geos/operation/intersection/RectangleIntersection.h>
#include <geos/triangulate/DelaunayTriangulationBuilder.h>
#include <geos/triangulate/VoronoiDiagramBuilder.h>

using geos::geom::Coordinate;
using geos::geom::Geometry;

ProvinceCells::ProvinceCells(AtlasSettings const& settings, Geography const& geography, Random const& random)
    : settings(settings), step(0.0), bendSeed(0), regions(0) {
    Random rnd = random.fork(3);
    // The bend seed is drawn before placeSeeds uses rnd, so the bending does not depend on how
    // many jitter values the grid consumes.
    bendSeed = rnd.next();
    placeSeeds(geography, rnd);
    buildCells(geography);
    groupRegions(rnd);
}

void ProvinceCells::placeSeeds(Geography const& geography, Random& random) {
    // The step is the side of a square holding one province's share of the land: land area 10000
    // with provinceCount 100 gives step 10, so the grid yields roughly provinceCount seeds on
    // land.
    step = std::sqrt(geography.land().getArea() / settings.provinceCount);
    auto prepared = geos::geom::prep::PreparedGeometryFactory::prepare(&geography.land());
    // The grid starts half a step in from the minimum corner. A jitter of at most 0.35 step on
    // each axis keeps neighbouring grid seeds at least 0.3 step apart along the grid axis, so no
    // two seeds coincide.
    for (double y = settings.minY + step / 2; y < settings.maxY; y += step) {
        for (double x = settings.minX + step / 2; x < settings.maxX; x += step) {
            double px = x + random.uniform(-0.35, 0.35) * step;
            double py = y + random.uniform(-0.35, 0.35) * step;
            GeometryPtr p = GeometryOps::point(px, py);
            // Each new cell starts with a null area, empty link lists and region -1; groupRegions
            // treats -1 as not yet assigned.
            if (prepared->contains(p.get())) cells.push_back({Coordinate(px, py), nullptr, {}, {}, -1});
        }
    }
    // Islands without a seed of their own get one when they are big enough.
    for (size_t k = 0; k < geography.land().getNumGeometries(); ++k) {
        Geometry const* island = geography.land().getGeometryN(k);
        // Islands under 0.3 step squared are skipped: with step 10, anything under 30 area units
        // gets no seed of its own.
        if (island->getArea() < step * step * 0.3) continue;
        bool seeded = false;
        // Every island scans every seed, so this costs islands times cells point tests.
        for (Cell const& c : cells) {
            GeometryPtr p = GeometryOps::point(c.seed.x, c.seed.y);
            if (island->contains(p.get())) {
                seeded = true;
                break;
            }
        }
        if (!seeded) {
            // The interior point lies inside the island, so the extra seed is on land.
            std::unique_ptr<geos::geom::Point> inside = island->getInteriorPoint();
            cells.push_back({*inside->getCoordinate(), nullptr, {}, {}, -1});
        }
    }
}

void ProvinceCells::buildCells(Geography const& geography) {
    std::vector<Coordinate> seeds;
    for (Cell const& c : cells) seeds.push_back(c.seed);
    std::unique_ptr<geos::geom::MultiPoint> sites = GeometryOps::factory().createMultiPoint(std::vector<Coordinate>(seeds));
    geos::geom::Envelope clip(settings.minX, settings.maxX, settings.minY, settings.maxY);

    geos::triangulate::VoronoiDiagramBuilder voronoi;
    voronoi.setSites(*sites);
    // Clipping to the settings bounds keeps the outer Voronoi cells finite.
    voronoi.setClipEnvelope(&clip);
    std::unique_ptr<geos::geom::GeometryCollection> diagram = voronoi.getDiagram(GeometryOps::factory());

    // Match every Voronoi polygon to its seed: the seed nearest to a point inside it.
    std::vector<GeometryPtr> raw(cells.size()), plain(cells.size());
    for (size_t d = 0; d < diagram->getNumGeometries(); ++d) {
        Geometry const* polygon = diagram->getGeometryN(d);
        std::unique_ptr<geos::geom::Point> inside = polygon->getInteriorPoint();
        Coordinate const& p = *inside->getCoordinate();
        size_t nearest = 0;
        double best = 1e300;
        for (size_t s = 0; s < seeds.size(); ++s) {
            double distance = p.distance(seeds[s]);
            if (distance < best) {
                best = distance;
                nearest = s;
            }
        }
        raw[nearest] = bend(*polygon);
        plain[nearest] = polygon->clone();
    }

    std::vector<GeometryPtr> localLand(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
        if (!raw[c]) continue;
        geos::geom::Envelope const* e = raw[c]->getEnvelopeInternal();
        // The land is first cut to a box slightly larger than the bent cell, so the intersection
        // below works only on the land near this cell.
        double margin = step * 0.05;
        geos::operation::intersection::Rectangle rect(e->getMinX() - margin, e->getMinY() - margin,
                                                      e->getMaxX() + margin, e->getMaxY() + margin);
        localLand[c] = geos::operation::intersection::RectangleIntersection::clip(geography.land(), rect);
        // When the box holds no land, the cell keeps a null area and is given the small fallback
        // shape at the end.
        if (!localLand[c]) continue;
        GeometryPtr piece = raw[c]->intersection(localLand[c].get());
        cells[c].area = GeometryOps::areas(piece.get());
    }

    geos::triangulate::DelaunayTriangulationBuilder delaunay;
    delaunay.setSites(*sites);
    // Delaunay edges join seeds whose Voronoi cells touch, so they are the only pairs tested as
    // neighbours.
    std::unique_ptr<geos::geom::MultiLineString> edges = delaunay.getEdges(GeometryOps::factory());
    // Seeds are looked up by their exact coordinates. An edge end that matches no seed is skipped.
    std::map<std::pair<double, double>, int> index;
    for (size_t s = 0; s < seeds.size(); ++s) index[{seeds[s].x, seeds[s].y}] = static_cast<int>(s);
    std::vector<std::pair<int, int>> pairs;
    for (size_t e = 0; e < edges->getNumGeometries(); ++e) {
        Geometry const* edge = edges->getGeometryN(e);
        std::unique_ptr<geos::geom::CoordinateSequence> ends = edge->getCoordinates();
        auto a = index.find({ends->getAt(0).x, ends->getAt(0).y});
        auto b = index.find({ends->getAt(1).x, ends->getAt(1).y});
        if (a == index.end() || b == index.end()) continue;
        // Pairs are stored as (smaller, larger), so sort and unique drop duplicates and the keys
        // match the lookup in border.
        pairs.emplace_back(std::min(a->second, b->second), std::max(a->second, b->second));
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    for (auto const& pair : pairs) {
        int a = pair.first, b = pair.second;
        // A pair is tested only when both cells have land and a bent polygon.
        if (!cells[a].area || !cells[b].area || !raw[a] || !raw[b]) continue;
        // The straight Voronoi edge, bent exactly as the two cells were.
        GeometryPtr boundaryA = plain[a]->getBoundary();
        GeometryPtr boundaryB = plain[b]->getBoundary();
        // The shared edge of the two unbent polygons is the straight Voronoi edge between the
        // seeds. When it yields no lines, the pair is skipped.
        GeometryPtr straight = boundaryA->intersection(boundaryB.get());
        std::unique_ptr<geos::geom::MultiLineString> straightLines = GeometryOps::lines(straight.get());
        if (!straightLines) continue;
        std::vector<std::unique_ptr<Geometry>> bentLines;
        for (size_t k = 0; k < straightLines->getNumGeometries(); ++k) {
            // bend chooses its points from the lexicographically smaller end of each segment, so
            // this bent edge has exactly the points of both bent cell rings.
            bentLines.push_back(bend(*straightLines->getGeometryN(k)));
        }
        GeometryPtr shared = GeometryOps::factory().buildGeometry(std::move(bentLines));
        // Only the part of the shared edge on land counts, taken from the first cell's local land.
        GeometryPtr onLand = localLand[a] ? shared->intersection(localLand[a].get()) : nullptr;
        std::unique_ptr<geos::geom::MultiLineString> line = GeometryOps::lines(onLand.get());
        // A border needs more than 1% of a step on land: with step 10 it must be longer than 0.1,
        // so cells touching only at a corner or only at sea are not neighbours.
        if (line && line->getLength() > step * 0.01) {
            cells[a].neighbours.push_back(b);
            cells[b].neighbours.push_back(a);
            sharedBorders[pair] = std::move(line);
        } else if (cells[a].seed.distance(cells[b].seed) < step * 2.5) {
            cells[a].overSea.push_back(b);
            cells[b].overSea.push_back(a);
        }
    }
    // Drop seeds whose cell fell into the sea (cannot happen for seeds on land, kept as a guard).
    for (Cell& c : cells) {
        // A cell still without an area gets a small disk of radius 0.05 step around its seed, so
        // every cell ends with some geometry.
        if (!c.area) c.area = GeometryOps::areas(GeometryOps::point(c.seed.x, c.seed.y)->buffer(step * 0.05).get());
    }
}

void ProvinceCells::groupRegions(Random& random) {
    // Regions of about five cells, grown breadth-first from scattered starts.
    int wanted = std::max(2, size() / 5);
    std::vector<int> order(static_cast<size_t>(size()));
    for (int i = 0; i < size(); ++i) order[static_cast<size_t>(i)] = i;
    random.shuffle(order);
    // The start count is capped at the cell count: a single cell gives one start.
    std::vector<int> starts(order.begin(), order.begin() + std::min<size_t>(order.size(), static_cast<size_t>(wanted)));
    std::deque<int> queue;
    for (size_t r = 0; r < starts.size(); ++r) {
        cells[static_cast<size_t>(starts[r])].region = static_cast<int>(r);
        queue.push_back(starts[r]);
    }
    // All regions grow from one shared queue, one ring of land hops at a time, so a cell joins
    // whichever start reaches it first; on equal hops, the cell queued earlier wins.
    while (!queue.empty()) {
        int c = queue.front();
        queue.pop_front();
        for (int n : cells[static_cast<size_t>(c)].neighbours) {
            // A region of 0 or more marks a visited cell, which depends on the -1 set in
            // placeSeeds.
            if (cells[static_cast<size_t>(n)].region >= 0) continue;
            cells[static_cast<size_t>(n)].region = cells[static_cast<size_t>(c)].region;
            queue.push_back(n);
        }
    }
    regions = static_cast<int>(starts.size());
    for (Cell& c : cells) {
        // Each cell no start reached over land gets a new region of its own, numbered after the
        // grown ones, even when several such cells border each other.
        if (c.region < 0) c.region = regions++;  // an island alone
    }
}

// Value noise: each integer lattice corner gets a hashed value from the bend seed, the salt and
// the corner coordinates, and the point blends its four surrounding corners.
double ProvinceCells::smoothNoise(double u, double v, uint64_t salt) const {
    double fu = std::floor(u), fv = std::floor(v);
    auto corner = [&](double a, double b) {
        uint64_t h = Random::hash(bendSeed + salt, static_cast<uint64_t>(static_cast<int64_t>(a)),
                                  static_cast<uint64_t>(static_cast<int64_t>(b)));
        // The top 53 bits of the hash are scaled to [0, 2) and shifted, giving a corner value in
        // [-1, 1).
        return static_cast<double>(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    };
    double tu = u - fu, tv = v - fv;
    // The smoothstep weight 3t² − 2t³ has zero slope at 0 and 1, so the noise stays smooth across
    // lattice lines; t = 0.5 maps to 0.5.
    tu = tu * tu * (3.0 - 2.0 * tu);
    tv = tv * tv * (3.0 - 2.0 * tv);
    double bottom = corner(fu, fv) + (corner(fu + 1, fv) - corner(fu, fv)) * tu;
    double top = corner(fu, fv + 1) + (corner(fu + 1, fv + 1) - corner(fu, fv + 1)) * tu;
    return bottom + (top - bottom) * tv;
}

Coordinate ProvinceCells::displaced(Coordinate const& c) const {
    // Two octaves, gentle enough that the displacement never folds the plane.
    double u = c.x / (step * 0.6), v = c.y / (step * 0.6);
    double dx = 0.04 * smoothNoise(u, v, 1) + 0.012 * smoothNoise(u * 3.0, v * 3.0, 2);
    double dy = 0.04 * smoothNoise(u, v, 3) + 0.012 * smoothNoise(u * 3.0, v * 3.0, 4);
    return Coordinate(c.x + dx * step, c.y + dy * step);
}

GeometryPtr ProvinceCells::bend(Geometry const& shape) const {
    std::unique_ptr<geos::geom::CoordinateSequence> ring = shape.getCoordinates();
    // Segment length is step/30 for LARGE, step/10 for DEFAULT and step/6 otherwise. With step 10
    // at DEFAULT, an edge of length 3.5 gives n = 4 and three inner points.
    double segment = step / (settings.size == AtlasSettings::LARGE ? 30.0 : (settings.size == AtlasSettings::DEFAULT ? 10.0 : 6.0));
    std::vector<Coordinate> points;
    for (size_t k = 0; k + 1 < ring->size(); ++k) {
        Coordinate p = ring->getAt(k), q = ring->getAt(k + 1);
        // Both cells along an edge must get the very same points: compute from the smaller end.
        bool forward = p.compareTo(q) < 0;
        Coordinate const& a = forward ? p : q;
        Coordinate const& b = forward ? q : p;
        int n = std::max(1, static_cast<int>(std::ceil(a.distance(b) / segment)));
        std::vector<Coordinate> inner;
        for (int i = 1; i < n; ++i) inner.emplace_back(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n);
        // After computing from the smaller end, the inner points are reversed back into the ring's
        // own direction.
        if (!forward) std::reverse(inner.begin(), inner.end());
        // Each segment adds its start and inner points; its end is added as the start of the next
        // segment.
        points.push_back(displaced(p));
        for (Coordinate const& c : inner) points.push_back(displaced(c));
    }
    if (shape.getGeometryTypeId() == geos::geom::GEOS_POLYGON) {
        // Polygons are closed by repeating the first bent point. Lines instead append their own
        // displaced last point below.
        points.push_back(points.front());
        return GeometryOps::ring(points);
    }
    points.push_back(displaced(ring->getAt(ring->size() - 1)));
    return GeometryOps::lineString(points);
}

Geometry const* ProvinceCells::border(int a, int b) const {
    // The key is put in (smaller, larger) order, so the two cells may be given in either order.
    auto it = sharedBorders.find({std::min(a, b), std::max(a, b)});
    return it == sharedBorders.end() ? nullptr : it->second.get();
}

// The result list doubles as the breadth-first queue. Cells at distance hops are added but not
// expanded: hops 0 returns only the start, and hops 1 adds its neighbours.
std::vector<int> ProvinceCells::ball(int start, int hops, bool overSea) const {
    std::vector<int> distance(cells.size(), -1);
    std::vector<int> result{start};
    distance[static_cast<size_t>(start)] = 0;
    for (size_t k = 0; k < result.size(); ++k) {
        int c = result[k];
        if (distance[static_cast<size_t>(c)] >= hops) continue;
        // The neighbour list is copied so that strait links can be appended without touching the
        // cell.
        std::vector<int> next = cells[static_cast<size_t>(c)].neighbours;
        if (overSea) next.insert(next.end(), cells[static_cast<size_t>(c)].overSea.begin(), cells[static_cast<size_t>(c)].overSea.end());
        for (int n : next) {
            if (distance[static_cast<size_t>(n)] >= 0) continue;
            distance[static_cast<size_t>(n)] = distance[static_cast<size_t>(c)] + 1;
            result.push_back(n);
        }
    }
    return result;
}

// Multi-source breadth-first search over land borders only. Starts get 0, and any cell no start
// can reach over land, such as an island, stays -1.
std::vector<int> ProvinceCells::hopDistances(std::vector<int> const& starts) const {
    std::vector<int> distance(cells.size(), -1);
    std::deque<int> queue;
    for (int s : starts) {
        distance[static_cast<size_t>(s)] = 0;
        queue.push_back(s);
    }
    while (!queue.empty()) {
        int c = queue.front();
        queue.pop_front();
        for (int n : cells[static_cast<size_t>(c)].neighbours) {
            if (distance[static_cast<size_t>(n)] >= 0) continue;
            distance[static_cast<size_t>(n)] = distance[static_cast<size_t>(c)] + 1;
            queue.push_back(n);
        }
    }
    return distance;
}

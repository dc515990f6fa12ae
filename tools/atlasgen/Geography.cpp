/*
 * Derives all physical features from one height field. Land is the area above 0, and seas are the
 * map rectangle minus the land. Sea parts split the largest sea with a Voronoi diagram and add big
 * inland seas, isolines are the areas above fixed heights, and rivers follow steepest descent. The
 * constructor keeps a fixed order: sea parts need the seas sorted largest first, and sea parts and
 * rivers draw in turn from one forked Random, so reordering changes every later result.
 */
#include "tools/atlasgen/Geography.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <geos/geom/CoordinateArraySequence.h>
#include <geos/geom/MultiPoint.h>
#include <geos/triangulate/VoronoiDiagramBuilder.h>

#include "tools/atlasgen/ContourTracer.h"

using geos::geom::Coordinate;
using geos::geom::Geometry;

const int Geography::ISOLINE_HEIGHTS[5] = {200, 500, 1000, 2000, 3500};

Geography::Geography(AtlasSettings const& settings, Random const& random)
    : settings(settings), field(settings, random) {
    ContourTracer tracer(field);
    landArea = tracer.areasAbove(0.0);
    // Every later step reads landArea, so a field with nothing above 0 stops here.
    if (!landArea) throw std::runtime_error("the height field has no land");
    Random rnd = random.fork(2);
    buildSeas();
    buildSeaParts(rnd);
    buildMountains();
    buildRivers(rnd);
}

GeometryPtr Geography::coastline() const {
    return landArea->getBoundary();
}

void Geography::buildSeas() {
    GeometryPtr bounds = GeometryOps::rectangle(settings.minX, settings.minY, settings.maxX, settings.maxY);
    GeometryPtr water = bounds->difference(landArea.get());
    std::unique_ptr<geos::geom::MultiPolygon> polygons = GeometryOps::areas(water.get());
    for (size_t i = 0; i < polygons->getNumGeometries(); ++i) {
        seaAreas.push_back(polygons->getGeometryN(i)->clone());
    }
    // Sorted largest first, so front() is the ocean for buildSeaParts; the sort is stable for
    // equal areas.
    std::stable_sort(seaAreas.begin(), seaAreas.end(),
                     [](GeometryPtr const& a, GeometryPtr const& b) { return a->getArea() > b->getArea(); });
}

void Geography::buildSeaParts(Random& random) {
    // The ocean (the largest sea) is cut into parts around deep points far apart;
    // every inland sea big enough is a part of its own.
    Geometry const& ocean = *seaAreas.front();
    // There are at least two ocean parts; the presets give 2, 6 and 14 for seaPartCount 4, 8 and
    // 16.
    int oceanParts = std::max(2, settings.seaPartCount - 2);
    std::vector<Coordinate> candidates;
    // Every second interior cell deeper than −1,500 can seed a part.
    for (int j = 1; j < field.rows() - 1; j += 2) {
        for (int i = 1; i < field.columns() - 1; i += 2) {
            if (field.at(i, j) < -1500.0) candidates.emplace_back(field.x(i), field.y(j));
        }
    }
    std::vector<Coordinate> seeds;
    if (!candidates.empty()) seeds.push_back(candidates[static_cast<size_t>(random.range(0, static_cast<int>(candidates.size()) - 1))]);
    // Farthest-point picking: after one random seed, each step adds the candidate whose nearest
    // seed is farthest away, which spreads the parts out. It ends at oceanParts seeds or when the
    // candidates run out.
    while (static_cast<int>(seeds.size()) < oceanParts && seeds.size() < candidates.size()) {
        size_t best = 0;
        double bestDistance = -1.0;
        for (size_t c = 0; c < candidates.size(); ++c) {
            double nearest = 1e300;
            for (Coordinate const& s : seeds) nearest = std::min(nearest, candidates[c].distance(s));
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = c;
            }
        }
        seeds.push_back(candidates[best]);
    }
    geos::triangulate::VoronoiDiagramBuilder builder;
    std::unique_ptr<geos::geom::MultiPoint> sites = GeometryOps::factory().createMultiPoint(std::vector<Coordinate>(seeds));
    builder.setSites(*sites);
    geos::geom::Envelope clip(settings.minX, settings.maxX, settings.minY, settings.maxY);
    builder.setClipEnvelope(&clip);
    std::unique_ptr<geos::geom::GeometryCollection> cells = builder.getDiagram(GeometryOps::factory());
    // Cells in the order of their seeds, so that letters do not depend on GEOS's order.
    std::vector<Geometry const*> ordered(seeds.size(), nullptr);
    for (size_t c = 0; c < cells->getNumGeometries(); ++c) {
        Geometry const* cell = cells->getGeometryN(c);
        for (size_t s = 0; s < seeds.size(); ++s) {
            GeometryPtr p = GeometryOps::point(seeds[s].x, seeds[s].y);
            // A cell takes the first seed it covers; a slot left null is skipped below.
            if (cell->covers(p.get())) {
                ordered[s] = cell;
                break;
            }
        }
    }
    char letter = 'a';
    // A letter is used only when the clipped piece keeps some area, so the letters have no gaps.
    for (Geometry const* cell : ordered) {
        if (!cell) continue;
        GeometryPtr piece = cell->intersection(&ocean);
        std::unique_ptr<geos::geom::MultiPolygon> area = GeometryOps::areas(piece.get());
        if (!area) continue;
        parts.push_back({letter++, false, std::move(area)});
    }
    // Inland seas need 30 cells of area, e.g. 30,000² × 30 = 2.7e10 m² on the default grid;
    // letters stop at 'z'.
    double minimum = settings.gridCell * settings.gridCell * 30.0;
    for (size_t s = 1; s < seaAreas.size() && letter < 'a' + 26; ++s) {
        if (seaAreas[s]->getArea() < minimum) continue;
        parts.push_back({letter++, true, GeometryOps::areas(seaAreas[s].get())});
    }
}

void Geography::buildMountains() {
    ContourTracer tracer(field);
    // Each height is traced separately, so a peak yields nested polygons, one per height it
    // exceeds.
    for (int height : ISOLINE_HEIGHTS) {
        std::unique_ptr<geos::geom::MultiPolygon> areas = tracer.areasAbove(height);
        if (!areas) continue;
        for (size_t i = 0; i < areas->getNumGeometries(); ++i) {
            Geometry const* polygon = areas->getGeometryN(i);
            // Specks of one grid cell are noise, not mountains.
            if (polygon->getArea() < settings.gridCell * settings.gridCell * 2.0) continue;
            mountains.push_back({height, polygon->clone()});
        }
    }
}

void Geography::buildRivers(Random& random) {
    int nx = field.columns(), ny = field.rows();
    std::vector<char> used(static_cast<size_t>(nx) * ny, 0);
    std::vector<std::pair<int, int>> sources;
    for (int j = 1; j < ny - 1; ++j) {
        for (int i = 1; i < nx - 1; ++i) {
            if (field.at(i, j) > 700.0) sources.emplace_back(i, j);
        }
    }
    random.shuffle(sources);
    std::vector<std::pair<int, int>> chosen;
    // Minimum distance between sources, in cells. For example, a 100 × 100 grid with riverCount 24
    // gives sqrt(10000 / 24) × 0.35 ≈ 7.1.
    double spacing = std::sqrt(static_cast<double>(nx) * ny / std::max(1, settings.riverCount)) * 0.35;
    for (auto const& s : sources) {
        if (static_cast<int>(chosen.size()) >= settings.riverCount) break;
        bool close = false;
        for (auto const& c : chosen) {
            if (std::hypot(s.first - c.first, s.second - c.second) < spacing) close = true;
        }
        if (close) continue;
        // Marking writes each accepted river into used, so later rivers stop where they join it.
        GeometryPtr line = traceRiver(s.first, s.second, used, true);
        // A failed trace is not counted, so fewer than riverCount rivers can result.
        if (!line) continue;
        chosen.push_back(s);
        int size = line->getLength() > settings.gridCell * 18.0 ? 2 : 1;
        riverLines.push_back({size, -1, std::move(line)});
    }
    // Rivers of a single century: shifting lower courses and canals.
    std::vector<std::pair<int, int>> lowlands;
    for (int j = 1; j < ny - 1; ++j) {
        for (int i = 1; i < nx - 1; ++i) {
            if (field.at(i, j) > 150.0 && field.at(i, j) < 900.0) lowlands.emplace_back(i, j);
        }
    }
    // Adds 1, 2 or 5 rivers per century for the 21 centuries from year 0 to 2000.
    int perCentury = settings.size == AtlasSettings::SMALL ? 1 : (settings.size == AtlasSettings::DEFAULT ? 2 : 5);
    for (int year = 0; year <= 2000; year += 100) {
        Random yearRandom = random.fork(1000 + year);
        int made = 0;
        for (int attempt = 0; attempt < 40 && made < perCentury && !lowlands.empty(); ++attempt) {
            auto const& s = yearRandom.pick(lowlands);
            // Working on a copy lets these rivers end on a lasting river while used stays
            // unchanged for later centuries.
            std::vector<char> scratch(used);
            GeometryPtr line = traceRiver(s.first, s.second, scratch, false);
            if (!line) continue;
            // Sizes alternate within a century: the first river is small, the second big.
            riverLines.push_back({made % 2 == 0 ? 1 : 2, year, std::move(line)});
            ++made;
        }
    }
}

GeometryPtr Geography::traceRiver(int i, int j, std::vector<char>& used, bool mark) const {
    int nx = field.columns();
    std::vector<Coordinate> points;
    // visited stops the walk from re-entering its own cells; when no unvisited neighbour remains,
    // the trace fails.
    std::vector<char> visited(used.size(), 0);
    int limit = (field.columns() + field.rows()) * 3;
    for (int step = 0; step < limit; ++step) {
        size_t index = static_cast<size_t>(j) * nx + i;
        points.emplace_back(field.x(i), field.y(j));
        if (field.at(i, j) < 0.0) break;  // reached the sea
        // The source itself may sit on a river; joining counts only from the second cell on.
        if (used[index] && step > 0) break;  // joined another river
        visited[index] = 1;
        int bestI = -1, bestJ = -1;
        double best = 1e300;
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                if (di == 0 && dj == 0) continue;
                int ni = i + di, nj = j + dj;
                if (ni < 0 || nj < 0 || ni >= field.columns() || nj >= field.rows()) continue;
                if (visited[static_cast<size_t>(nj) * nx + ni]) continue;
                // A 0.5 penalty on diagonals makes the straight step win at equal heights.
                double h = field.at(ni, nj) + (di != 0 && dj != 0 ? 0.5 : 0.0);
                if (h < best) {
                    best = h;
                    bestI = ni;
                    bestJ = nj;
                }
            }
        }
        if (bestI < 0) return nullptr;
        i = bestI;
        j = bestJ;
    }
    // A trace is kept only if it reached the sea or another river's cell within 3 × (columns +
    // rows) steps and has at least four points.
    bool ended = field.heightAt(points.back().x, points.back().y) <= 0.0 || used[static_cast<size_t>(j) * nx + i];
    if (points.size() < 4 || !ended) {
        return nullptr;
    }
    if (mark) {
        for (Coordinate const& c : points) {
            // Rounding maps coordinates back to grid indices; for example, x = x(0) + 3 × cellSize
            // gives column 3.
            int pi = static_cast<int>(std::lround((c.x - field.x(0)) / field.cellSize()));
            int pj = static_cast<int>(std::lround((c.y - field.y(0)) / field.cellSize()));
            used[static_cast<size_t>(pj) * nx + pi] = 1;
        }
    }
    // One pass of corner cutting softens the grid steps; the ends stay where they are.
    std::vector<Coordinate> smooth;
    smooth.push_back(points.front());
    // Each segment yields points at a quarter and three quarters of its length, so n points become
    // 2n; for example, 4 become 8.
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        Coordinate const& a = points[k];
        Coordinate const& b = points[k + 1];
        smooth.emplace_back(0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y);
        smooth.emplace_back(0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y);
    }
    smooth.push_back(points.back());
    return GeometryOps::lineString(smooth);
}

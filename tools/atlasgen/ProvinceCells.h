#pragma once

#include <map>
#include <utility>
#include <vector>

#include <geos/geom/Coordinate.h>

#include "tools/atlasgen/AtlasSettings.h"
#include "tools/atlasgen/Geography.h"
#include "tools/atlasgen/GeometryOps.h"
#include "tools/atlasgen/Random.h"

// The land cut into Voronoi cells, the second-level divisions of every century.
// Cells keep their shape over time; history only changes who owns them. Cells
// are grouped into fixed regions, the first-level divisions.
class ProvinceCells {
public:
    struct Cell {
        geos::geom::Coordinate seed;
        GeometryPtr area;
        std::vector<int> neighbours;     // sharing a land border
        std::vector<int> overSea;        // close across a strait
        int region;
    };

    ProvinceCells(AtlasSettings const& settings, Geography const& geography, Random const& random);

    int size() const { return static_cast<int>(cells.size()); }
    Cell const& cell(int index) const { return cells[static_cast<size_t>(index)]; }
    int regionCount() const { return regions; }
    double spacing() const { return step; }
    // The land border between two neighbouring cells (a < b), null when they share none.
    geos::geom::Geometry const* border(int a, int b) const;
    std::map<std::pair<int, int>, GeometryPtr> const& borders() const { return sharedBorders; }
    // Cells in breadth-first order from a start cell, over land (and straits when asked).
    std::vector<int> ball(int start, int hops, bool overSea) const;
    std::vector<int> hopDistances(std::vector<int> const& starts) const;

private:
    void placeSeeds(Geography const& geography, Random& random);
    void buildCells(Geography const& geography);
    void groupRegions(Random& random);
    // Borders of real provinces wind: every raw cell ring is densified and bent by one
    // smooth displacement of the plane, which keeps the cells a partition.
    GeometryPtr bend(geos::geom::Geometry const& shape) const;
    geos::geom::Coordinate displaced(geos::geom::Coordinate const& c) const;
    double smoothNoise(double u, double v, uint64_t salt) const;

    AtlasSettings const& settings;
    double step;
    uint64_t bendSeed;
    std::vector<Cell> cells;
    std::map<std::pair<int, int>, GeometryPtr> sharedBorders;
    int regions;
};

/*
 * Stores placed labels and counts how many pairs of them overlap with a positive area. A Label
 * keeps its four corners, its rotation, its own copies of the feature id and layer name, and a
 * geometry pointer that it does not delete. countOverlappingLabels first turns each label into its
 * corners plus an axis-aligned box. It then files every box into a hashed grid whose cell size is
 * the largest label width or height. Pairs that share a cell are tested exactly with a
 * separating-edge test, and each pair is counted in only one cell.
 */
#include "pal/label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "pal/util.h"

namespace pal {

Label::Label(double x[4], double y[4], double alpha, const char* featureId, const char* layerName,
             const PalGeometry* geometry)
    : rotation(alpha), featureId(copyText(featureId)), layerName(copyText(layerName)), geometry(geometry) {
    // Corner i of the caller's arrays becomes corner i here, so the caller's corner order,
    // counter-clockwise from the lower left, is kept.
    for (int i = 0; i < 4; ++i) {
        this->x[i] = x[i];
        this->y[i] = y[i];
    }
}

// Only the two text copies are freed; the geometry pointer is left to its owner.
Label::~Label() {
    delete[] featureId;
    delete[] layerName;
}

namespace {

// Corners plus their axis-aligned bounds, computed once per label so that the grid and the pair
// tests do not reread the Label.
struct Corners {
    double x[4];
    double y[4];
    double xmin, ymin, xmax, ymax;
};

Corners cornersOf(Label const& label) {
    Corners c;
    for (unsigned i = 0; i < 4; ++i) {
        c.x[i] = label.getX(i);
        c.y[i] = label.getY(i);
    }
    c.xmin = *std::min_element(c.x, c.x + 4);
    c.xmax = *std::max_element(c.x, c.x + 4);
    c.ymin = *std::min_element(c.y, c.y + 4);
    c.ymax = *std::max_element(c.y, c.y + 4);
    return c;
}

// Some edge of p has q wholly on one side of its line and p on the other (or
// on it, within a tolerance relative to the edge's length).
bool separatedByAnEdgeOf(Corners const& p, Corners const& q) {
    for (int i = 0; i < 4; ++i) {
        int const j = (i + 1) % 4;
        double const ex = p.x[j] - p.x[i];
        double const ey = p.y[j] - p.y[i];
        // The cross products below grow with the edge's length, so the tolerance grows with it
        // too. For an edge (3, 4), the tolerance is 7e-9 against a product of 5 times the
        // distance, which is about 1.4e-9 in distance.
        double const tolerance = 1e-9 * (std::fabs(ex) + std::fabs(ey));
        double qmin = HUGE_VAL;
        double qmax = -HUGE_VAL;
        double pmin = HUGE_VAL;
        double pmax = -HUGE_VAL;
        for (int k = 0; k < 4; ++k) {
            // sq and sp are signed cross products of each corner against the line from corner i to
            // corner j, so the same sign means the same side.
            double const sq = ex * (q.y[k] - p.y[i]) - ey * (q.x[k] - p.x[i]);
            double const sp = ex * (p.y[k] - p.y[i]) - ey * (p.x[k] - p.x[i]);
            qmin = std::min(qmin, sq);
            qmax = std::max(qmax, sq);
            pmin = std::min(pmin, sp);
            pmax = std::max(pmax, sp);
        }
        // q's range lies at or beyond p's range on either side, so this edge's line parts them.
        // Touching within the tolerance also counts as separated.
        if (qmax <= pmin + tolerance || qmin >= pmax - tolerance) return true;
    }
    return false;
}

// Positive-area intersection of two convex quadrilaterals (separating axes).
bool overlapping(Corners const& a, Corners const& b) {
    // A cheap box rejection comes first. Because of the <=, boxes that only share an edge never
    // reach the exact test.
    if (a.xmax <= b.xmin || b.xmax <= a.xmin || a.ymax <= b.ymin || b.ymax <= a.ymin) return false;
    // Two quadrilaterals are disjoint when an edge of either one separates them, so both
    // directions are tried.
    return !separatedByAnEdgeOf(a, b) && !separatedByAnEdgeOf(b, a);
}

}  // namespace

long countOverlappingLabels(std::vector<Label const*> const& labels) {
    if (labels.size() < 2) return 0;
    std::vector<Corners> corners;
    corners.reserve(labels.size());
    double extent = 0;
    for (Label const* label : labels) {
        corners.push_back(cornersOf(*label));
        extent = std::max({extent, corners.back().xmax - corners.back().xmin, corners.back().ymax - corners.back().ymin});
    }
    // Every box then fits within one cell, so it covers at most 2 cells per axis. If every label
    // is a single point, the extent is 0 and a cell size of 1 avoids dividing by zero.
    double const cell = extent > 0 ? extent : 1;
    auto key = [](long cx, long cy) {
        // Packs the cell column into the high 32 bits and the cell row into the low 32 bits of the
        // map key.
        return (static_cast<std::uint64_t>(cx) << 32) ^ (static_cast<std::uint64_t>(cy) & 0xffffffffu);
    };
    std::unordered_map<std::uint64_t, std::vector<int>> grid;
    for (int i = 0; i < static_cast<int>(corners.size()); ++i) {
        Corners const& c = corners[i];
        // Label i is listed in every cell its box touches, so two overlapping boxes always share
        // at least one cell.
        for (long cx = static_cast<long>(std::floor(c.xmin / cell)); cx <= static_cast<long>(std::floor(c.xmax / cell));
             ++cx)
            for (long cy = static_cast<long>(std::floor(c.ymin / cell));
                 cy <= static_cast<long>(std::floor(c.ymax / cell)); ++cy)
                grid[key(cx, cy)].push_back(i);
    }
    long overlaps = 0;
    for (auto const& entry : grid) {
        std::vector<int> const& members = entry.second;
        for (size_t m = 0; m < members.size(); ++m) {
            for (size_t n = m + 1; n < members.size(); ++n) {
                Corners const& a = corners[members[m]];
                Corners const& b = corners[members[n]];
                // Each pair once: in the cell of its boxes' common lower corner.
                long const cx = static_cast<long>(std::floor(std::max(a.xmin, b.xmin) / cell));
                long const cy = static_cast<long>(std::floor(std::max(a.ymin, b.ymin) / cell));
                // When the boxes overlap, the point (max xmin, max ymin) lies in both boxes, so
                // its cell lists both labels and the pair is tested there alone. For example, with
                // cell 1 and xmins 0.5 and 1.2, only column 1 counts the pair.
                if (key(cx, cy) != entry.first) continue;
                if (overlapping(a, b)) ++overlaps;
            }
        }
    }
    return overlaps;
}

}  // namespace pal

/*
 * Tests PointSet::splitPolygons on a notched square, whose notch is cut or kept depending on the
 * label size, and on 200 random star-shaped polygons. For the random polygons, GEOS checks that
 * each piece is valid, lies in the polygon and does not overlap the others. The split helper feeds
 * one shape through a work list and gathers the finished pieces into a Split. That Split deletes
 * the cut pieces, but never the input shape that may come back as a piece.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "GeosFixture.h"
#include "pal/linkedlist.hpp"
#include "pal/pointset.h"
#include "pal/util.h"

namespace {

struct Split {
    std::vector<pal::PointSet*> pieces;
    pal::PointSet* original = nullptr;

    // The input shape is owned by the caller, so it is skipped here even when it comes back uncut.
    ~Split()
    {
        for (pal::PointSet* piece : pieces) {
            if (piece != original)
                delete piece;
        }
    }
};

void split(pal::PointSet* shape, double labelWidth, double labelHeight, Split& result)
{
    result.original = shape;
    pal::LinkedList<pal::PointSet*> work(pal::ptrPSetCompare);
    pal::LinkedList<pal::PointSet*> final(pal::ptrPSetCompare);
    work.push_back(shape);
    char id[] = "f";
    pal::PointSet::splitPolygons(&work, &final, labelWidth, labelHeight, id);
    // The work list must be drained; only the final list holds results.
    EXPECT_EQ(0, work.size());
    while (final.size() > 0)
        result.pieces.push_back(final.pop_front());
}

// A square with a V notch from the top down to (5, 2).
std::unique_ptr<pal::PointSet> notchedSquare()
{
    // Counter-clockwise outline: the notch runs from (6, 10) down to (5, 2) and back up to (4,
    // 10).
    double x[] = {0, 10, 10, 6, 5, 4, 0};
    double y[] = {0, 0, 10, 10, 2, 10, 10};
    return std::make_unique<pal::PointSet>(7, x, y);
}

TEST(SplitPolygonsTest, DeepNotchIsCut)
{
    auto square = notchedSquare();
    Split s;
    split(square.get(), 2, 3, s);
    ASSERT_EQ(2u, s.pieces.size());
    for (pal::PointSet* piece : s.pieces) {
        EXPECT_EQ(square.get(), piece->getSplitParent());
        // The notch triangle has base 2 and height 8, so area 8. That leaves 100 - 8 = 92 for the
        // square, split evenly into 46 per piece.
        EXPECT_NEAR(46, piece->computeArea(), 1e-9);
        // The finished pieces carry their hull, for the hull box.
        EXPECT_GE(piece->getHullSize(), 3);
        std::unique_ptr<pal::HullBox> box(piece->compute_chull_bbox());
        EXPECT_GT(std::fabs(box->width * box->length), 0);
    }
}

TEST(SplitPolygonsTest, NotchSmallerThanTheLabelStays)
{
    auto square = notchedSquare();
    Split s;
    // With a 10 by 10 label, the shape comes back whole, as the same object and without a split
    // parent.
    split(square.get(), 10, 10, s);
    ASSERT_EQ(1u, s.pieces.size());
    EXPECT_EQ(square.get(), s.pieces[0]);
    EXPECT_EQ(nullptr, s.pieces[0]->getSplitParent());
}

std::vector<double> coords(double const* values, int n)
{
    return std::vector<double>(values, values + n);
}

// Cut pieces of random star-shaped polygons lie in the polygon without
// overlapping. (A piece without a usable cut is dropped, so they need not
// cover all of it.)
TEST(SplitPolygonsTest, RandomPolygonsAreCutIntoDisjointPiecesInside)
{
    GeosFixture geos;
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> radius(1, 10);
    int cutRuns = 0;
    for (int run = 0; run < 200; ++run) {
        // Vertex counts cycle from 4 to 43. Angles rise steadily while radii vary from 1 to 10, so
        // each outline is star-shaped around the origin.
        int n = 4 + run % 40;
        std::vector<double> x, y;
        for (int i = 0; i < n; ++i) {
            double angle = 2 * M_PI * i / n;
            double r = radius(rng);
            x.push_back(r * std::cos(angle));
            y.push_back(r * std::sin(angle));
        }
        pal::PointSet shape(n, x.data(), y.data());
        GEOSGeometry const* polygon = geos.read(GeosFixture::polygonWkt(x, y));
        // A 1e-9 buffer absorbs rounding in the cut vertices, so the covers test does not fail on
        // coordinates a hair outside.
        GEOSGeometry* grown = GEOSBuffer_r(geos.context, polygon, 1e-9, 8);
        Split s;
        split(&shape, 0.1, 0.1, s);
        if (s.pieces.size() > 1)
            ++cutRuns;
        std::vector<GEOSGeometry const*> geometries;
        for (pal::PointSet* piece : s.pieces) {
            ASSERT_GE(piece->getNbPoints(), 3);
            // An uncut shape comes back as itself; only real cut pieces record a split parent.
            if (piece != &shape) {
                EXPECT_EQ(&shape, piece->getSplitParent());
            }
            GEOSGeometry const* g = geos.read(GeosFixture::polygonWkt(coords(piece->getX(), piece->getNbPoints()),
                                                                     coords(piece->getY(), piece->getNbPoints())));
            ASSERT_TRUE(geos.isValid(g)) << "run " << run;
            EXPECT_EQ(1, GEOSCovers_r(geos.context, grown, g)) << "run " << run;
            geometries.push_back(g);
        }
        // Pieces share their cut edges: each one, shrunk a little, must miss
        // every other.
        for (size_t i = 0; i < geometries.size(); ++i) {
            // Shrinking by 1e-6 removes the shared cut edges, so any remaining overlap area means
            // the pieces truly overlap.
            GEOSGeometry* shrunk = GEOSBuffer_r(geos.context, geometries[i], -1e-6, 8);
            for (size_t j = 0; j < geometries.size(); ++j) {
                if (j != i) {
                    EXPECT_NEAR(0, geos.intersectionArea(shrunk, geometries[j]), 1e-9) << "run " << run;
                }
            }
            GEOSGeom_destroy_r(geos.context, shrunk);
        }
        GEOSGeom_destroy_r(geos.context, grown);
    }
    // Requiring cuts in more than 150 of the 200 runs keeps the overlap and containment checks
    // from passing on uncut shapes alone.
    EXPECT_GT(cutRuns, 150);
}

}  // namespace

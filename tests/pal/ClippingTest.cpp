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

class TypedSet : public pal::PointSet {
public:
    TypedSet(std::vector<double> px, std::vector<double> py, int kind)
        : pal::PointSet(static_cast<int>(px.size()), px.data(), py.data())
    {
        type = kind;
    }
};

// The labelling area [0, 10] x [0, 10], counter-clockwise from (0, 0).
double areaX[] = {0, 10, 10, 0};
double areaY[] = {0, 0, 10, 10};

struct Clipped {
    bool inside = false;
    bool outside = false;
    std::vector<pal::PointSet*> pieces;

    ~Clipped()
    {
        for (pal::PointSet* piece : pieces)
            delete piece;
    }

    double area() const
    {
        double sum = 0;
        for (pal::PointSet* piece : pieces)
            sum += piece->computeArea();
        return sum;
    }
};

// Classifies and clips as the extraction does: a shape wholly inside is kept
// as its copy.
void clip(std::vector<double> x, std::vector<double> y, int type, Clipped& result)
{
    TypedSet shape(x, y, type);
    pal::PointSet* copy = shape.createProblemSpecificPointSet(areaX, areaY, &result.outside, &result.inside);
    if (result.inside) {
        result.pieces.push_back(copy);
        return;
    }
    pal::LinkedList<pal::PointSet*> out(pal::ptrPSetCompare);
    if (type == 1)
        pal::PointSet::reduceLine(copy, &out, areaX, areaY);
    else
        pal::PointSet::reducePolygon(copy, &out, areaX, areaY);
    while (out.size() > 0)
        result.pieces.push_back(out.pop_front());
}

std::vector<double> xs(pal::PointSet const* set)
{
    return std::vector<double>(set->getX(), set->getX() + set->getNbPoints());
}

std::vector<double> ys(pal::PointSet const* set)
{
    return std::vector<double>(set->getY(), set->getY() + set->getNbPoints());
}

bool allWithinArea(pal::PointSet const* set)
{
    for (int i = 0; i < set->getNbPoints(); ++i) {
        if (set->getX()[i] < -1e-9 || set->getX()[i] > 10 + 1e-9 || set->getY()[i] < -1e-9 || set->getY()[i] > 10 + 1e-9)
            return false;
    }
    return true;
}

TEST(ClippingTest, VertexStatusesAndFlags)
{
    TypedSet shape({5, 10, 10, 15, 0}, {5, 5, 10, 5, 10}, 3);
    bool outside, inside;
    std::unique_ptr<pal::PointSet> copy(shape.createProblemSpecificPointSet(areaX, areaY, &outside, &inside));
    EXPECT_EQ((std::vector<int>{-1, 11, 15, 1, 15}),
              std::vector<int>(copy->getPointStatus(), copy->getPointStatus() + 5));
    EXPECT_FALSE(outside);
    EXPECT_FALSE(inside);
    EXPECT_EQ(3, copy->getType());
    EXPECT_EQ(15, copy->getXmax());

    TypedSet far({20, 30}, {20, 30}, 1);
    std::unique_ptr<pal::PointSet> farCopy(far.createProblemSpecificPointSet(areaX, areaY, &outside, &inside));
    EXPECT_TRUE(outside);
    EXPECT_FALSE(inside);

    // A point on the border counts as inside.
    TypedSet border({0, 5}, {5, 5}, 1);
    std::unique_ptr<pal::PointSet> borderCopy(border.createProblemSpecificPointSet(areaX, areaY, &outside, &inside));
    EXPECT_FALSE(outside);
    EXPECT_TRUE(inside);
}

TEST(ClippingTest, LinePieces)
{
    {
        Clipped c;
        clip({1, 5, 9}, {1, 5, 1}, 1, c);
        EXPECT_TRUE(c.inside);
        EXPECT_EQ(1u, c.pieces.size());
    }
    {
        Clipped c;
        clip({12, 20}, {5, 5}, 1, c);
        EXPECT_TRUE(c.pieces.empty());
    }
    {
        // In through the left side, out through the bottom.
        Clipped c;
        clip({-5, 5, 5}, {5, 5, -5}, 1, c);
        ASSERT_EQ(1u, c.pieces.size());
        EXPECT_EQ((std::vector<double>{0, 5, 5}), xs(c.pieces[0]));
        EXPECT_EQ((std::vector<double>{5, 5, 0}), ys(c.pieces[0]));
        EXPECT_EQ(1, c.pieces[0]->getType());
    }
    {
        // One segment through two sides: the piece kept is the inside one.
        Clipped c;
        clip({-5, 15}, {5, 5}, 1, c);
        ASSERT_EQ(1u, c.pieces.size());
        EXPECT_EQ((std::vector<double>{0, 10}), xs(c.pieces[0]));
        EXPECT_EQ((std::vector<double>{5, 5}), ys(c.pieces[0]));
        Clipped back;
        clip({15, 5, -5}, {5, 5, 5}, 1, back);
        ASSERT_EQ(1u, back.pieces.size());
        EXPECT_EQ((std::vector<double>{10, 5, 0}), xs(back.pieces[0]));
    }
    {
        // Out, in and out again: two pieces.
        Clipped c;
        clip({-5, 5, 5, 15, 5, 5, -5}, {2, 2, -3, -3, 8, 12, 8}, 1, c);
        ASSERT_EQ(2u, c.pieces.size());
        for (pal::PointSet* piece : c.pieces)
            EXPECT_TRUE(allWithinArea(piece));
    }
    {
        // A corner grazed from outside gives nothing.
        Clipped c;
        clip({-5, 5}, {5, 15}, 1, c);
        EXPECT_TRUE(c.pieces.empty());
    }
    {
        // Inside, to a vertex on the right side, then outside.
        Clipped c;
        clip({5, 10, 15}, {5, 5, 8}, 1, c);
        ASSERT_EQ(1u, c.pieces.size());
        EXPECT_EQ((std::vector<double>{5, 10}), xs(c.pieces[0]));
    }
}

double geosClippedArea(GeosFixture& geos, std::vector<double> const& x, std::vector<double> const& y)
{
    GEOSGeometry const* shape = geos.read(GeosFixture::polygonWkt(x, y));
    GEOSGeometry const* area = geos.read("POLYGON((0 0,10 0,10 10,0 10,0 0))");
    return geos.intersectionArea(shape, area);
}

TEST(ClippingTest, PolygonPieces)
{
    GeosFixture geos;
    {
        // Holding the whole area without crossing it: the area itself.
        Clipped c;
        clip({-5, 15, 15, -5}, {-5, -5, 15, 15}, 3, c);
        ASSERT_EQ(1u, c.pieces.size());
        EXPECT_EQ((std::vector<double>{0, 10, 10, 0}), xs(c.pieces[0]));
        EXPECT_EQ((std::vector<int>{0, 0, 0, 0}),
                  std::vector<int>(c.pieces[0]->getPointStatus(), c.pieces[0]->getPointStatus() + 4));
    }
    {
        Clipped c;
        clip({20, 30, 30}, {20, 20, 30}, 3, c);
        EXPECT_TRUE(c.pieces.empty());
    }
    {
        // Crossing the bottom side twice: one piece closed along it, no corner.
        Clipped c;
        clip({3, 6, 6, 3}, {-5, -5, 5, 5}, 3, c);
        ASSERT_EQ(1u, c.pieces.size());
        EXPECT_EQ(4, c.pieces[0]->getNbPoints());
        EXPECT_DOUBLE_EQ(15, c.pieces[0]->computeArea());
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(15, c.pieces[0]->getPointStatus()[i]);
    }
    {
        // Edges exactly through an area corner: entering at (10, 0), grazing
        // (10, 10) from outside (twice), leaving at (10, 0) after entering at
        // (0, 10). Each ends with the right pieces (cut to the area shrunk by
        // a hair).
        std::vector<std::vector<double>> xs = {{-5, 15, 5, -5}, {-5, 15, 15, 5}, {5, 20, 20}, {5, 15, 15, -5}};
        std::vector<std::vector<double>> ys = {{-5, -5, 5, 5}, {-5, -5, 5, 15}, {15, 0, 20}, {5, -5, 15, 15}};
        std::vector<double> areas = {37.5, 93.75, 0, 50};
        for (size_t i = 0; i < xs.size(); ++i) {
            Clipped c;
            clip(xs[i], ys[i], 3, c);
            EXPECT_NEAR(geosClippedArea(geos, xs[i], ys[i]), c.area(), 1e-2) << i;
            EXPECT_NEAR(areas[i], c.area(), 1e-2) << i;
            for (pal::PointSet* piece : c.pieces)
                EXPECT_TRUE(allWithinArea(piece));
        }
    }
    {
        // One edge through the area (in at the left side, out at the right)
        // with its start vertex left of the area and the vertex before it
        // above: the piece outside the chord must keep that start vertex.
        std::vector<double> x = {-5, 15, 15, 5};
        std::vector<double> y = {5, 5, 20, 20};
        Clipped c;
        clip(x, y, 3, c);
        EXPECT_NEAR(geosClippedArea(geos, x, y), c.area(), 1e-9);
        for (pal::PointSet* piece : c.pieces)
            EXPECT_TRUE(allWithinArea(piece));
    }
}

// Clipped pieces of random star-shaped polygons cover exactly the part of
// the polygon inside the area.
TEST(ClippingTest, RandomPolygonPiecesMatchTheIntersection)
{
    GeosFixture geos;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> centre(-5, 15);
    std::uniform_real_distribution<double> radius(1, 14);
    int tested = 0;
    for (int run = 0; run < 400; ++run) {
        int n = 3 + run % 25;
        double cx = centre(rng);
        double cy = centre(rng);
        std::vector<double> x, y;
        for (int i = 0; i < n; ++i) {
            double angle = 2 * M_PI * i / n;
            double r = radius(rng);
            double px = cx + r * std::cos(angle);
            double py = cy + r * std::sin(angle);
            // Half of the runs on a unit grid: vertices on sides and corners.
            if (run % 2) {
                px = std::round(px);
                py = std::round(py);
            }
            x.push_back(px);
            y.push_back(py);
        }
        // Rounding to the grid can make a ring cross itself.
        if (!geos.isValid(geos.read(GeosFixture::polygonWkt(x, y))))
            continue;
        ++tested;
        Clipped c;
        clip(x, y, 3, c);
        double expected = geosClippedArea(geos, x, y);
        // Shapes touching the boundary are cut to the area shrunk by a hair.
        double tolerance = 1e-2;
        EXPECT_NEAR(expected, c.area(), tolerance) << "run " << run << " " << GeosFixture::polygonWkt(x, y);
        for (pal::PointSet* piece : c.pieces)
            EXPECT_TRUE(allWithinArea(piece)) << "run " << run;
    }
    EXPECT_GT(tested, 300);
}

double length(pal::PointSet const* line)
{
    double sum = 0;
    for (int i = 0; i + 1 < line->getNbPoints(); ++i)
        sum += pal::dist_euc2d(line->getX()[i], line->getY()[i], line->getX()[i + 1], line->getY()[i + 1]);
    return sum;
}

// Clipped pieces of random lines have the length of the part inside the area.
TEST(ClippingTest, RandomLinePiecesMatchTheIntersection)
{
    GeosFixture geos;
    GEOSGeometry const* area = geos.read("POLYGON((0 0,10 0,10 10,0 10,0 0))");
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> coord(-8, 18);
    for (int run = 0; run < 600; ++run) {
        int n = 2 + run % 12;
        std::vector<double> x, y;
        for (int i = 0; i < n; ++i) {
            double px = coord(rng);
            double py = coord(rng);
            // Every third run on a grid: vertices on sides and corners,
            // segments along sides.
            if (run % 3 == 1) {
                px = std::round(px / 2) * 2;
                py = std::round(py / 2) * 2;
            }
            x.push_back(px);
            y.push_back(py);
        }
        GEOSGeometry const* line = geos.read(GeosFixture::lineWkt(x, y));
        if (!line || !geos.isValid(line))
            continue;
        Clipped c;
        clip(x, y, 1, c);
        double sum = 0;
        for (pal::PointSet* piece : c.pieces) {
            sum += length(piece);
            EXPECT_TRUE(allWithinArea(piece)) << "run " << run;
            EXPECT_GE(piece->getNbPoints(), 2);
        }
        // Segment by segment, so that a line running back over itself counts twice.
        double expected = 0;
        for (int i = 0; i + 1 < n; ++i)
            expected += geos.intersectionLength(geos.read(GeosFixture::lineWkt({x[i], x[i + 1]}, {y[i], y[i + 1]})), area);
        EXPECT_NEAR(expected, sum, 1e-9) << "run " << run << " " << GeosFixture::lineWkt(x, y);
    }
}

}  // namespace

/*
 * Checks pal's plain geometry helpers against small hand-made shapes and seeded random inputs. The
 * covered helpers are the half-open point-in-polygon test, segment, line and polyline
 * intersections, turning rings counter-clockwise, the convex hull of point ids and the count of
 * label sample points inside a polygon. Each test stands alone. The random runs use fixed seeds,
 * so a failure repeats on every run. The ring and hull checks judge results by a signed area or a
 * cross product rather than by exact output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "pal/geomfunction.h"
#include "pal/util.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// Shoelace formula: positive for a counter-clockwise ring. For the unit square
// (0,0),(1,0),(1,1),(0,1) the terms are 0, 1, 1, 0, so the area is 2 / 2 = 1. The index wraps with
// (i + 1) % n, so the first point need not be repeated; a repeated closing point adds a
// zero-length edge worth 0. On empty vectors the loop never runs and 0 is returned.
double signedArea(std::vector<double> const& x, std::vector<double> const& y)
{
    double sum = 0;
    size_t n = x.size();
    for (size_t i = 0; i < n; ++i)
        sum += x[i] * y[(i + 1) % n] - y[i] * x[(i + 1) % n];
    return sum / 2;
}

TEST(GeomFunctionTest, PointInPolygonHalfOpenEdges)
{
    double x[] = {0, 1, 1, 0};
    double y[] = {0, 0, 1, 1};
    struct Case {
        double px, py;
        bool inside;
    };
    // On the unit square, points on the bottom edge (y = 0) and the left edge (x = 0) count as
    // inside, while those on the top and right edges count as outside.
    Case cases[] = {
        {0.5, 0.5, true}, {0.5, 0.0, true},  {0.5, 1.0, false}, {0.0, 0.5, true},
        {1.0, 0.5, false}, {1.5, 0.5, false}, {-0.1, 0.5, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.inside, pal::isPointInPolygon(4, x, y, c.px, c.py)) << c.px << "," << c.py;
}

TEST(GeomFunctionTest, SegmentAndLineIntersections)
{
    // -7 is a sentinel that shows whether a call wrote its output.
    double x = -7;
    double y = -7;

    // Proper crossing.
    EXPECT_TRUE(pal::isSegIntersects(0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_TRUE(pal::computeSegIntersection(0, 0, 2, 2, 0, 2, 2, 0, &x, &y));
    EXPECT_DOUBLE_EQ(1, x);
    EXPECT_DOUBLE_EQ(1, y);

    // Touching at an end: a meeting, not a proper crossing.
    EXPECT_FALSE(pal::isSegIntersects(0, 0, 1, 0, 1, 0, 1, 1));
    // The segments meet only at (1, 0), the end of both. isSegIntersects rejects this, while
    // computeSegIntersection still reports the point.
    EXPECT_TRUE(pal::computeSegIntersection(0, 0, 1, 0, 1, 0, 1, 1, &x, &y));
    EXPECT_DOUBLE_EQ(1, x);
    EXPECT_DOUBLE_EQ(0, y);

    // Parallel and collinear: false, nothing written.
    x = y = -7;
    EXPECT_FALSE(pal::computeLineIntersection(0, 0, 1, 0, 0, 1, 1, 1, &x, &y));
    EXPECT_FALSE(pal::computeSegIntersection(0, 0, 2, 0, 1, 0, 3, 0, &x, &y));
    EXPECT_FALSE(pal::isSegIntersects(0, 0, 2, 0, 1, 0, 3, 0));
    // Only x is checked, but it shows that none of the three false results wrote through the
    // pointers.
    EXPECT_EQ(-7, x);

    // Disjoint segments whose lines meet.
    EXPECT_FALSE(pal::computeSegIntersection(0, 0, 1, 0, 2, -1, 2, 1, &x, &y));
    // The first pair is taken as an infinite line: y = 0 reaches x = 2 beyond its end at (1, 0),
    // where it meets the vertical segment from (2, -1) to (2, 1).
    EXPECT_TRUE(pal::computeLineSegIntersection(0, 0, 1, 0, 2, -1, 2, 1, &x, &y));
    EXPECT_DOUBLE_EQ(2, x);
    EXPECT_DOUBLE_EQ(0, y);
    // The segment (2,1)-(3,2) lies on y = x - 1, which meets y = 0 at x = 1, outside the segment,
    // so there is no meeting.
    EXPECT_FALSE(pal::computeLineSegIntersection(0, 0, 1, 0, 2, 1, 3, 2, &x, &y));
}

TEST(GeomFunctionTest, PolylineIntersection)
{
    // Each computeSegIntersectionExt call takes three points of the first polyline, then three of
    // the second; the third point of each is where that polyline goes on.
    double x = 0;
    double y = 0;
    // Ordinary crossing.
    EXPECT_TRUE(pal::computeSegIntersectionExt(0, 0, 2, 2, 3, 3, 0, 2, 2, 0, 3, -1, &x, &y));
    // (0,0)-(2,2) and (0,2)-(2,0) cross at (1, 1).
    EXPECT_DOUBLE_EQ(1, x);
    // Point 4 on the first segment's line: a crossing only if the second
    // polyline goes on to the other side.
    EXPECT_TRUE(pal::computeSegIntersectionExt(-1, 0, 1, 0, 2, 0, 0, 1, 0, 0, 0, -1, &x, &y));
    // The second polyline comes down from (0,1), touches y = 0 at (0,0) and leaves toward (0,-1),
    // below the line, so the touch counts as a crossing.
    EXPECT_DOUBLE_EQ(0, x);
    EXPECT_DOUBLE_EQ(0, y);
    // Here it leaves toward (1,1), back above y = 0, so it only touches.
    EXPECT_FALSE(pal::computeSegIntersectionExt(-1, 0, 1, 0, 2, 0, 0, 1, 0, 0, 1, 1, &x, &y));
    // Point 3 on the first line: never.
    EXPECT_FALSE(pal::computeSegIntersectionExt(-1, 0, 1, 0, 2, 0, 0, 0, 0, 1, 0, 2, &x, &y));
    // Both segments end at one point: the rays that leave it decide.
    EXPECT_TRUE(pal::computeSegIntersectionExt(-1, -1, 0, 0, 1, 1, -1, 1, 0, 0, 1, -1, &x, &y));
    // Both polylines pass through (0,0). In the first call the second one goes from upper left to
    // lower right, across y = x. Here it returns to (-2,1), on the side it came from, so there is
    // no crossing.
    EXPECT_FALSE(pal::computeSegIntersectionExt(-1, -1, 0, 0, 1, 1, -1, 1, 0, 0, -2, 1, &x, &y));
}

TEST(GeomFunctionTest, ReorderPolygonMakesRingsCounterClockwise)
{
    double x[] = {0, 0, 1, 1};
    double y[] = {0, 1, 1, 0};
    // The input (0,0),(0,1),(1,1),(1,0) has signed area -1, so it is reversed to
    // (1,0),(1,1),(0,1),(0,0).
    EXPECT_EQ(0, pal::reorderPolygon(4, x, y));
    EXPECT_EQ((std::vector<double>{1, 1, 0, 0}), std::vector<double>(x, x + 4));
    EXPECT_EQ((std::vector<double>{0, 1, 1, 0}), std::vector<double>(y, y + 4));
    // A second call on the now counter-clockwise ring leaves it unchanged.
    EXPECT_EQ(0, pal::reorderPolygon(4, x, y));
    EXPECT_EQ((std::vector<double>{1, 1, 0, 0}), std::vector<double>(x, x + 4));

    // Three points are left as they are, whatever their orientation.
    double tx[] = {0, 0, 1};
    double ty[] = {0, 1, 0};
    EXPECT_EQ(0, pal::reorderPolygon(3, tx, ty));
    EXPECT_EQ(1, ty[1]);

    // Random star-shaped rings, closed as GEOS gives them, both ways round.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> radius(1, 10);
    for (int run = 0; run < 200; ++run) {
        int n = 4 + run % 30;
        std::vector<double> rx;
        std::vector<double> ry;
        for (int i = 0; i < n; ++i) {
            double angle = 2 * M_PI * i / n;
            double r = radius(rng);
            rx.push_back(r * std::cos(angle));
            ry.push_back(r * std::sin(angle));
        }
        if (run % 2) {
            std::reverse(rx.begin(), rx.end());
            std::reverse(ry.begin(), ry.end());
        }
        // The first point is appended, so the count passed includes the repeated closing point.
        rx.push_back(rx[0]);
        ry.push_back(ry[0]);
        ASSERT_EQ(0, pal::reorderPolygon(static_cast<int>(rx.size()), rx.data(), ry.data()));
        EXPECT_GT(signedArea(rx, ry), 0) << "run " << run;
    }

    // A ring without orientation is reported.
    double lx[] = {0, 1, 2, 3};
    double ly[] = {0, 1, 2, 3};
    // Constructed before the call, so the warning falls among the lines it collects. The warning
    // names the point count, 4.
    CollectingDiagnosticSink diagnostics;
    EXPECT_EQ(-1, pal::reorderPolygon(4, lx, ly));
    ASSERT_FALSE(diagnostics.lines().empty());
    EXPECT_EQ("Warning wrong cHull -> geometry: 4", diagnostics.lines().front());
}

TEST(GeomFunctionTest, ConvexHullOnRandomPointsIsConvexAndCoversAll)
{
    // Three points: identity order, whatever their orientation.
    int id3[] = {0, 1, 2};
    double x3[] = {0, 1, 0};
    double y3[] = {0, 1, 1};
    int* hull = nullptr;
    // convexHullId allocates the hull array, which the caller frees with delete[], and returns its
    // length.
    EXPECT_EQ(3, pal::convexHullId(id3, x3, y3, 3, hull));
    EXPECT_EQ(0, hull[0]);
    EXPECT_EQ(2, hull[2]);
    delete[] hull;

    std::mt19937 rng(5);
    // Coordinates 0 to 30 on a grid give repeated and collinear points, the hard cases for a hull.
    std::uniform_int_distribution<int> coord(0, 30);  // a grid: many collinear points
    for (int run = 0; run < 300; ++run) {
        int n = 4 + run % 60;
        std::vector<double> x(n);
        std::vector<double> y(n);
        std::vector<int> id(n);
        for (int i = 0; i < n; ++i) {
            x[i] = coord(rng);
            y[i] = coord(rng);
            id[i] = i;
        }
        int size = pal::convexHullId(id.data(), x.data(), y.data(), n, hull);
        ASSERT_GE(size, 2);
        std::set<int> seen;
        for (int k = 0; k < size; ++k) {
            // No index may appear twice on the hull.
            EXPECT_TRUE(seen.insert(hull[k]).second);
            // id[i] equals i here, so a and b are the point indices of hull entries k and k + 1.
            int a = id[hull[k]];
            int b = id[hull[(k + 1) % size]];
            // No input point may fall on the negative side of any hull edge a→b. Together over all
            // edges, this means the hull is convex and covers every point.
            for (int i = 0; i < n; ++i)
                ASSERT_GE(pal::cross_product(x[a], y[a], x[b], y[b], x[i], y[i]), -1e-9) << "run " << run;
        }
        delete[] hull;
    }
}

TEST(GeomFunctionTest, LabelPointsInPolygon)
{
    double px[] = {0, 10, 10, 0};
    double py[] = {0, 0, 10, 10};
    double inX[] = {2, 4, 4, 2};
    double inY[] = {2, 2, 3, 3};
    // A label rectangle wholly inside the polygon gives 12; one wholly outside gives 0.
    EXPECT_EQ(12, pal::nbLabelPointInPolygon(4, px, py, inX, inY));
    double outX[] = {20, 24, 24, 20};
    EXPECT_EQ(0, pal::nbLabelPointInPolygon(4, px, py, outX, inY));
    // Straddling the right edge: corners 0 and 3, the midpoints of edges 2
    // and 3 and... the centre at x = 10 is outside (half-open test).
    double halfX[] = {8, 12, 12, 8};
    // The rectangle spans x 8 to 12 across the edge x = 10, and the expected count is 3.
    EXPECT_EQ(3, pal::nbLabelPointInPolygon(4, px, py, halfX, inY));
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "pal/geomfunction.h"
#include "pal/pointset.h"
#include "pal/util.h"

namespace {

// A point set of any type, for the cases the public constructors do not make.
class TypedSet : public pal::PointSet {
public:
    TypedSet(std::vector<double> px, std::vector<double> py, int kind) : pal::PointSet(static_cast<int>(px.size()), px.data(), py.data())
    {
        type = kind;
    }
};

std::unique_ptr<pal::PointSet> polygon(std::vector<double> x, std::vector<double> y)
{
    return std::make_unique<pal::PointSet>(static_cast<int>(x.size()), x.data(), y.data());
}

// A w x h rectangle centred on (cx, cy), turned by angle, closed as GEOS gives it.
std::unique_ptr<pal::PointSet> rectangle(double cx, double cy, double w, double h, double angle)
{
    double ux = std::cos(angle), uy = std::sin(angle);
    double vx = -uy, vy = ux;
    std::vector<double> x, y;
    double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (int i = 0; i <= 4; ++i) {
        double a = corners[i % 4][0], b = corners[i % 4][1];
        x.push_back(cx + a * ux + b * vx);
        y.push_back(cy + a * uy + b * vy);
    }
    return polygon(x, y);
}

TEST(HullBoxTest, AxisAlignedRectangleGivesItsOwnCorners)
{
    auto rect = polygon({0, 10, 10, 0}, {0, 0, 2, 2});
    std::unique_ptr<pal::HullBox> box(rect->compute_chull_bbox());
    EXPECT_EQ(0, box->alpha);
    EXPECT_DOUBLE_EQ(10, std::fabs(box->length));
    EXPECT_DOUBLE_EQ(2, std::fabs(box->width));
    // Corner 0 top left; length along alpha (to corner 3), width along
    // alpha - pi/2 (to corner 1).
    double expectedX[] = {0, 0, 10, 10};
    double expectedY[] = {2, 0, 0, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(expectedX[k], box->x[k], 1e-9);
        EXPECT_NEAR(expectedY[k], box->y[k], 1e-9);
    }
}

// The polygon grid of candidate generation steps from corner 0 by u along
// alpha up to the length and by v along alpha - pi/2 up to the width: on a
// long thin rectangle at any angle it must reach both ends.
TEST(HullBoxTest, GridOfALongThinRectangleSpansAllOfIt)
{
    for (int degrees = 0; degrees < 180; degrees += 7) {
        double angle = degrees * M_PI / 180;
        auto rect = rectangle(500, 300, 100, 2, angle);
        std::unique_ptr<pal::HullBox> box(rect->compute_chull_bbox());
        EXPECT_NEAR(200, std::fabs(box->length * box->width), 1e-6) << degrees;

        double a = box->alpha;
        EXPECT_NEAR(box->x[3], box->x[0] + box->length * std::cos(a), 1e-6);
        EXPECT_NEAR(box->y[3], box->y[0] + box->length * std::sin(a), 1e-6);
        EXPECT_NEAR(box->x[1], box->x[0] + box->width * std::cos(a - M_PI_2), 1e-6);
        EXPECT_NEAR(box->y[1], box->y[0] + box->width * std::sin(a - M_PI_2), 1e-6);

        double step = 1;
        double minAlong = 1e9, maxAlong = -1e9;
        int inside = 0;
        for (double u = box->length / 2 - std::ceil(box->length / 2 / step) * step; u <= box->length; u += step) {
            for (double v = box->width / 2 - std::ceil(box->width / 2 / step) * step; v <= box->width; v += step) {
                double px = box->x[0] + std::cos(a) * u + std::cos(a - M_PI_2) * v;
                double py = box->y[0] + std::sin(a) * u + std::sin(a - M_PI_2) * v;
                if (!pal::isPointInPolygon(rect->getNbPoints(), rect->getX(), rect->getY(), px, py))
                    continue;
                ++inside;
                double along = (px - 500) * std::cos(angle) + (py - 300) * std::sin(angle);
                minAlong = std::min(minAlong, along);
                maxAlong = std::max(maxAlong, along);
            }
        }
        EXPECT_GE(inside, 100) << degrees;
        EXPECT_LT(minAlong, -48) << degrees;
        EXPECT_GT(maxAlong, 48) << degrees;
    }
}

TEST(HullBoxTest, TiesKeepTheSmallerAngleAndFlatHullsEnd)
{
    std::vector<double> x, y;
    for (int i = 0; i < 8; ++i) {
        x.push_back(10 * std::cos(M_PI / 8 + i * M_PI / 4));
        y.push_back(10 * std::sin(M_PI / 8 + i * M_PI / 4));
    }
    std::unique_ptr<pal::HullBox> octagon(polygon(x, y)->compute_chull_bbox());
    EXPECT_EQ(0, octagon->alpha);

    // All hull points on one vertical line.
    std::unique_ptr<pal::HullBox> flat(polygon({5, 5, 5}, {0, 10, 3})->compute_chull_bbox());
    EXPECT_EQ(0, flat->alpha);
    EXPECT_NEAR(0, flat->length, 1e-9);
    EXPECT_NEAR(10, std::fabs(flat->width), 1e-9);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(5, flat->x[k], 1e-9);
        EXPECT_TRUE(std::isfinite(flat->y[k]));
    }

    // One point.
    pal::PointSet point(3, 4);
    std::unique_ptr<pal::HullBox> dot(point.compute_chull_bbox());
    EXPECT_NEAR(3, dot->x[0], 1e-9);
    EXPECT_NEAR(4, dot->y[0], 1e-9);
}

TEST(PointSetTest, DistanceToTheOutline)
{
    auto square = polygon({-1, 1, 1, -1}, {-1, -1, 1, 1});
    double rx = 0, ry = 0;
    EXPECT_DOUBLE_EQ(1, square->getDist(0, 0, &rx, &ry));
    EXPECT_DOUBLE_EQ(0, rx);
    EXPECT_DOUBLE_EQ(-1, ry);
    // The closing side counts for a polygon.
    EXPECT_NEAR(0.25, square->getDist(-1.5, 0.2, &rx, &ry), 1e-12);
    EXPECT_DOUBLE_EQ(-1, rx);

    TypedSet line({0, 10}, {0, 0}, 1);
    EXPECT_DOUBLE_EQ(25, line.getDist(13, 4, &rx, &ry));
    EXPECT_DOUBLE_EQ(10, rx);
    EXPECT_DOUBLE_EQ(0, ry);
    // A line is not closed: (-1, 5) is nearest to vertex 0, not to a closing edge.
    TypedSet open({0, 10, 10}, {0, 0, 10}, 1);
    EXPECT_DOUBLE_EQ(26, open.getDist(-1, 5, nullptr, nullptr));

    pal::PointSet point(2, 2);
    EXPECT_DOUBLE_EQ(8, point.getDist(0, 0, nullptr, nullptr));
}

TEST(PointSetTest, CentroidSearch)
{
    auto square = polygon({0, 10, 10, 0}, {0, 0, 10, 10});
    double cx = -1, cy = -1;
    square->getCentroid(cx, cy);
    EXPECT_NEAR(5, cx, 1e-9);
    EXPECT_NEAR(5, cy, 1e-9);

    // Boxes without width or height end at the box centre.
    polygon({5, 5, 5}, {0, 10, 4})->getCentroid(cx, cy);
    EXPECT_DOUBLE_EQ(5, cx);
    EXPECT_DOUBLE_EQ(5, cy);
    polygon({0, 8, 2}, {1, 1, 1})->getCentroid(cx, cy);
    EXPECT_DOUBLE_EQ(4, cx);
    EXPECT_DOUBLE_EQ(1, cy);
}

TEST(PointSetTest, CentroidSearchInAWindow)
{
    struct Case {
        const char* what;
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> window;  // xmin, ymin, xmax, ymax; empty for none
        double cx;
        double cy;
    };
    std::vector<double> const square{0, 10, 10, 0};
    std::vector<double> const squareY{0, 0, 10, 10};
    Case const cases[] = {
        {"the grid point of the window farthest from the outline", square, squareY, {2, 2, 4.5, 4.5}, 4.5, 4.5},
        {"a window wider than the box", square, squareY, {-50, -50, 50, 50}, 5, 5},
        {"a box off the window: its centre", square, squareY, {20, 20, 30, 30}, 5, 5},
        // Every distance underflows to 0, so no grid point qualifies; the
        // refinement once went on to 10^12 points.
        {"no grid point off the outline: the box centre", {0, 1e-170, 1e-170, 0}, {0, 0, 1e-170, 1e-170}, {},
         5e-171, 5e-171},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        double cx = -1;
        double cy = -1;
        polygon(c.x, c.y)->getCentroid(cx, cy, c.window.empty() ? nullptr : c.window.data());
        EXPECT_NEAR(c.cx, cx, 1e-9 * std::fabs(c.cx));
        EXPECT_NEAR(c.cy, cy, 1e-9 * std::fabs(c.cy));
    }
}

TEST(PointSetTest, AreaAndPath)
{
    EXPECT_DOUBLE_EQ(20, polygon({0, 10, 10, 0}, {0, 0, 2, 2})->computeArea());
    EXPECT_DOUBLE_EQ(20, polygon({0, 0, 10, 10, 0}, {0, 2, 2, 0, 0})->computeArea());

    // Statuses from a classification against the area [0, 10] x [0, 10]:
    // -1, 1, 1, 11 (on the right side), -1.
    double areaX[] = {0, 10, 10, 0};
    double areaY[] = {0, 0, 10, 10};
    auto shape = polygon({5, 15, 15, 10, 5}, {2, 2, 8, 8, 8});
    bool outside, inside;
    std::unique_ptr<pal::PointSet> classified(shape->createProblemSpecificPointSet(areaX, areaY, &outside, &inside));
    EXPECT_EQ((std::vector<int>{-1, 1, 1, 11, -1}),
              std::vector<int>(classified->getPointStatus(), classified->getPointStatus() + 5));

    int way = -1;
    EXPECT_EQ(0, classified->getPath(2, 2, &way));
    EXPECT_EQ(-1, way);
    way = 1;
    EXPECT_EQ(2, classified->getPath(1, 3, &way));
    EXPECT_EQ(1, way);
    way = 1;
    EXPECT_EQ(3, classified->getPath(2, 0, &way));  // 2, 3 (boundary), 4 (inside)
    EXPECT_EQ(0, way);
}

TEST(PointSetTest, PointAlongALine)
{
    TypedSet line({0, 10, 10}, {0, 0, 5}, 1);
    double d[] = {10, 5};
    double ad[] = {0, 10, 15};
    double px, py;
    line.getPoint(d, ad, 4, &px, &py);
    EXPECT_DOUBLE_EQ(4, px);
    EXPECT_DOUBLE_EQ(0, py);
    line.getPoint(d, ad, 12, &px, &py);
    EXPECT_DOUBLE_EQ(10, px);
    EXPECT_DOUBLE_EQ(2, py);
    line.getPoint(d, ad, 20, &px, &py);
    EXPECT_DOUBLE_EQ(5, py);
    // Before the start: along the chord from the first point to the last.
    line.getPoint(d, ad, -5, &px, &py);
    EXPECT_NEAR(-5 * 10 / std::sqrt(125.0), px, 1e-12);

    // A closed ring has a chord of length 0: the start point, no division.
    TypedSet ring({0, 1, 0}, {0, 0, 0}, 1);
    double rd[] = {1, 1};
    double rad[] = {0, 1, 2};
    ring.getPoint(rd, rad, -1, &px, &py);
    EXPECT_DOUBLE_EQ(0, px);
    EXPECT_DOUBLE_EQ(0, py);
}

}  // namespace

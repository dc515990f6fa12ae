// Label candidates: construction, the conflict test and the polygon re-costing.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include "EngineFixtures.h"
#include "pal/label.h"
#include "pal/labelposition.h"
#include "pal/pointset.h"
#include "pal/rtree.hpp"
#include "pal/sort.h"

namespace pal {

// Friend of the calculator: reads its rays.
class PolygonCostCalculatorTest {
public:
    // Each accessor reads the calculator's private per-ray arrays at index i.
    static double dist(LabelPosition::PolygonCostCalculator const& c, int i) { return c.dist[i]; }
    static bool ok(LabelPosition::PolygonCostCalculator const& c, int i) { return c.ok[i]; }
    static double rayEndX(LabelPosition::PolygonCostCalculator const& c, int i) { return c.rpx[i]; }
};

}  // namespace pal

namespace {

// One engine, one layer and two point parts, a and b, both at the origin. Members are built in
// declaration order, so the engine exists before addLayer is called on it. The destructor frees
// the parts before the engine goes.
class LabelPositionTest : public testing::Test {
protected:
    LabelPositionTest()
        : layer(engine.addLayer("l", -1, -1, pal::ARRANGE_HORIZONTAL, pal::METER, 0.5, false, true, true)),
          partA(paltest::makePointPart(layer, "a", 0, 0)),
          partB(paltest::makePointPart(layer, "b", 0, 0)) {}
    ~LabelPositionTest() override {
        delete partA;
        delete partB;
    }

    // An axis-parallel candidate of part a (f = 0) or b (f = 1).
    pal::LabelPosition rect(double x, double y, double w, double h, int f) {
        // Cost 0.001. setProbFeat(f) gives each candidate a feature number, so candidates of a and
        // b can conflict while two of a cannot.
        pal::LabelPosition lp(0, x, y, w, h, 0, 0.001, f == 0 ? partA : partB);
        lp.setProbFeat(f);
        return lp;
    }

    pal::Pal engine;
    pal::Layer* layer;
    pal::Feature* partA;
    pal::Feature* partB;
};

TEST_F(LabelPositionTest, AngleIsNormalisedAndUpsideDownIsRenumbered) {
    // A 10 by 2 rectangle turned by pi comes back with angle 0. Its corners are renumbered so
    // corner 0 is (-10, -2), the lower left of the area it now covers.
    pal::LabelPosition turned(0, 0, 0, 10, 2, M_PI, 0.5, partA);
    EXPECT_NEAR(0, turned.getAlpha(), 1e-12);
    double const ex[4] = {-10, 0, 0, -10};
    double const ey[4] = {-2, -2, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ex[i], turned.getX(i), 1e-9) << i;
        EXPECT_NEAR(ey[i], turned.getY(i), 1e-9) << i;
    }

    pal::LabelPosition down(0, 0, 0, 10, 2, -M_PI / 2, 0.5, partA);
    // -pi/2 ends up as pi/2, and 7 is reduced by 2 pi to about 0.717.
    EXPECT_NEAR(M_PI / 2, down.getAlpha(), 1e-12);
    pal::LabelPosition seven(0, 0, 0, 10, 2, 7, 0.5, partA);
    EXPECT_NEAR(7 - 2 * M_PI, seven.getAlpha(), 1e-12);

    pal::LabelPosition plain(3, 1, 2, 4, 3, 0, 0.25, partA);
    EXPECT_EQ(3, plain.getId());
    EXPECT_DOUBLE_EQ(0.25, plain.getCost());
    // Corner 2 is the far corner: (1 + 4, 2 + 3) = (5, 5).
    EXPECT_NEAR(5, plain.getX(2), 1e-12);
    EXPECT_NEAR(5, plain.getY(2), 1e-12);
    double amin[2];
    double amax[2];
    plain.getBoundingBox(amin, amax);
    EXPECT_NEAR(1, amin[0], 1e-12);
    EXPECT_NEAR(5, amax[1], 1e-12);
}

TEST_F(LabelPositionTest, ConflictTest) {
    struct Case {
        double x, y, w, h, angle;
        bool conflict;
        const char* what;
    } const cases[] = {
        {10, 0, 10, 5, 0, false, "shares the right edge"},
        {0, 5, 10, 5, 0, false, "shares the top edge"},
        {10, 5, 3, 3, 0, false, "touches a corner"},
        {9.99, 0, 10, 5, 0, true, "overlaps by a sliver"},
        {2, 1, 2, 2, 0, true, "lies inside"},
        {-5, -5, 30, 30, 0, true, "contains it"},
        {11, 0, 10, 5, 0, false, "apart"},
        {13, -3, 4, 4, M_PI / 4, false, "turned, beside it"},
        {9, -3, 4, 4, M_PI / 4, true, "turned, over its corner"},
    };
    pal::LabelPosition base = rect(0, 0, 10, 5, 0);
    std::unique_ptr<pal::Label> baseLabel(base.toLabel(true));
    for (Case const& c : cases) {
        pal::LabelPosition other(0, c.x, c.y, c.w, c.h, c.angle, 0.001, partB);
        other.setProbFeat(1);
        EXPECT_EQ(c.conflict, base.isInConflict(&other)) << c.what;
        // The test must agree both ways round.
        EXPECT_EQ(c.conflict, other.isInConflict(&base)) << c.what << " (reversed)";
        // The overlap count of placed labels agrees.
        std::unique_ptr<pal::Label> otherLabel(other.toLabel(true));
        // countOverlappingLabels on the two placed labels must agree with the candidate test.
        EXPECT_EQ(c.conflict ? 1 : 0, pal::countOverlappingLabels({baseLabel.get(), otherLabel.get()})) << c.what;
    }
    pal::LabelPosition samePart = rect(2, 1, 2, 2, 0);
    // Same feature 0 as the base, so lying inside it is no conflict.
    EXPECT_FALSE(base.isInConflict(&samePart));
}

// Many labels: each overlapping pair counts once, wherever the grid of the
// count puts them.
TEST(OverlappingLabelsTest, EachPairCountsOnce) {
    std::vector<std::unique_ptr<pal::Label>> owned;
    auto label = [&](double x, double y, double w, double h) {
        double xs[4] = {x, x + w, x + w, x};
        double ys[4] = {y, y, y + h, y + h};
        owned.emplace_back(new pal::Label(xs, ys, 0, "f", "l", nullptr));
        return owned.back().get();
    };
    std::vector<pal::Label const*> row;
    // Labels span x -500 to 500 in steps of 10, each sharing an edge with the next, so none
    // overlap.
    for (int i = 0; i < 100; ++i) row.push_back(label(10.0 * i - 500, 3, 10, 5));  // touching neighbours
    EXPECT_EQ(0, pal::countOverlappingLabels(row));
    std::vector<pal::Label const*> crossed = row;
    // It spans -490 to 490, overlapping labels 1 to 98 and touching labels 0 and 99: 98 pairs.
    crossed.push_back(label(-490, 0, 980, 10));  // over all but the two at the ends, which it touches
    EXPECT_EQ(98, pal::countOverlappingLabels(crossed));
    crossed.push_back(label(-490, 0, 980, 10));  // the same again
    // The copy adds 98 pairs with the row and 1 with its twin: 98 + 98 + 1 = 197.
    EXPECT_EQ(197, pal::countOverlappingLabels(crossed));
    EXPECT_EQ(0, pal::countOverlappingLabels({}));
}

TEST_F(LabelPositionTest, IsInTheMapRectangle) {
    pal::LabelPosition lp = rect(0, 0, 10, 5, 0);
    double onlyOneCorner[4] = {8, 3, 20, 20};
    double cornerOnBorder[4] = {10, 5, 20, 20};
    double apart[4] = {10.5, 0, 20, 20};
    // Only corner (10, 5) reaches the first box, and it lies on the second box's border; either is
    // enough. The third box starts past x = 10 and misses every corner.
    EXPECT_TRUE(lp.isIn(onlyOneCorner));
    EXPECT_TRUE(lp.isIn(cornerOnBorder));
    EXPECT_FALSE(lp.isIn(apart));
}

TEST_F(LabelPositionTest, IndexInsertAndRemoveUseTheCornerBox) {
    // The index is keyed by the candidate's corner bounding box, not by its turned rectangle.
    pal::RTree<pal::LabelPosition*, double, 2, double, 8, 4> index;
    pal::LabelPosition lp(0, 0, 0, 10, 2, M_PI / 6, 0.001, partA);
    lp.insertIntoIndex(&index);
    // Counts each hit and returns true so the search goes on.
    auto count = [](pal::LabelPosition*, void* n) {
        ++*static_cast<int*>(n);
        return true;
    };
    int found = 0;
    // Corners (0, 0), (8.66, 5), (7.66, 6.73), (-1, 1.73): (0, 6) is in the
    // box but far from the rectangle.
    double amin[2] = {-0.1, 5.9};
    double amax[2] = {0.1, 6.1};
    index.Search(amin, amax, count, &found);
    // (0, 6) lies in the box x -1 to 8.66, y 0 to 6.73, so the search finds the candidate.
    EXPECT_EQ(1, found);
    // Removal looks the candidate up by the same box; afterwards the search finds nothing.
    lp.removeFromIndex(&index);
    found = 0;
    index.Search(amin, amax, count, &found);
    EXPECT_EQ(0, found);
}

TEST_F(LabelPositionTest, CalculatorWithNothingAroundRatesTheMinimum) {
    pal::LabelPosition lp = rect(0, 0, 10, 5, 0);
    pal::LabelPosition::PolygonCostCalculator calculator(&lp);
    // With no polygon or obstacle around, the cost is the minimum, 0.0001.
    EXPECT_NEAR(0.0001, calculator.getCost(), 1e-15);
}

TEST_F(LabelPositionTest, CalculatorKeepsTheRayIndexOnTheEightRays) {
    // A point to the right of the centre, a hair below the ray at angle 0: the
    // angle rounds to exactly 2pi, which would address a ninth ray.
    paltest::WktGeometry square("POLYGON ((-50 -50, 50 -50, 50 50, -50 50, -50 -50))");
    layer->registerFeature("sq", &square, 10, 2);
    // The candidate covers x -5 to 5, y -1 to 1, so it is centred on the origin.
    pal::LabelPosition lp(0, -5, -1, 10, 2, 0, 0.001, layer->getFeatureIt("sq")->item);
    pal::LabelPosition::PolygonCostCalculator calculator(&lp);
    double const rayEnd = pal::PolygonCostCalculatorTest::rayEndX(calculator, 0);
    pal::PointSet point(20, -1e-300);
    // atan2 gives a tiny negative angle; adding 2 pi rounds it to exactly 2 pi.
    ASSERT_EQ(2 * M_PI, std::atan2(-1e-300, 20.0) + 2 * M_PI);
    calculator.update(&point);
    EXPECT_TRUE(pal::PolygonCostCalculatorTest::ok(calculator, 7));
    EXPECT_TRUE(pal::PolygonCostCalculatorTest::ok(calculator, 0));
    // The point is 20 away along ray 0, and the expected 400 is 20 squared.
    EXPECT_NEAR(400, pal::PolygonCostCalculatorTest::dist(calculator, 0), 1e-6);
    // Nothing beyond the rays was written.
    EXPECT_EQ(rayEnd, pal::PolygonCostCalculatorTest::rayEndX(calculator, 0));
}

TEST_F(LabelPositionTest, RecostingSpreadsTheKeptCandidates) {
    // A square polygon part; candidates nearer its middle have more room.
    paltest::WktGeometry square("POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0))");
    layer->registerFeature("sq", &square, 10, 4);
    pal::Feature* part = layer->getFeatureIt("sq")->item;
    double bbx[4] = {-1000, 1000, 1000, -1000};
    double bby[4] = {-1000, -1000, 1000, 1000};
    pal::RTree<pal::PointSet*, double, 2, double, 8, 4> obstacles;

    std::unique_ptr<pal::LabelPosition> nearEdge(new pal::LabelPosition(0, 1, 1, 10, 4, 0, 0.0001, part));
    std::unique_ptr<pal::LabelPosition> middle(new pal::LabelPosition(1, 45, 48, 10, 4, 0, 0.0001, part));
    std::unique_ptr<pal::LabelPosition> between(new pal::LabelPosition(2, 20, 20, 10, 4, 0, 0.0001, part));
    pal::LabelPosition* lPos[3] = {nearEdge.get(), middle.get(), between.get()};
    // setCost sorts the array by the new cost, lowest first.
    pal::LabelPosition::setCost(3, lPos, 3, &obstacles, bbx, bby);
    EXPECT_EQ(middle.get(), lPos[0]);
    EXPECT_EQ(between.get(), lPos[1]);
    EXPECT_EQ(nearEdge.get(), lPos[2]);
    EXPECT_NEAR(0.0001, lPos[0]->getCost(), 1e-12);
    // The candidate nearest the edge gets 0.0021 and the middle one the floor, 0.0001; the one
    // between falls strictly inside that range.
    EXPECT_NEAR(0.0021, lPos[2]->getCost(), 1e-12);
    EXPECT_GT(lPos[1]->getCost(), 0.0001);
    EXPECT_LT(lPos[1]->getCost(), 0.0021);
    // The test expects the part to hold no coordinates after recosting.
    EXPECT_FALSE(part->hasCoordinates());

    pal::LabelPosition single(3, 30, 30, 10, 4, 0, 0.5, part);
    pal::LabelPosition* one[1] = {&single};
    pal::LabelPosition::setCost(1, one, 1, &obstacles, bbx, bby);
    // A lone candidate gets 0.0001 whatever its cost was before.
    EXPECT_DOUBLE_EQ(0.0001, single.getCost());
}

TEST(CandidateOrder, SortByCost) {
    pal::Pal engine;
    pal::Layer* layer = engine.addLayer("l", -1, -1, pal::ARRANGE_POINT, pal::METER, 0.5, false, true, true);
    std::unique_ptr<pal::Feature> part(paltest::makePointPart(layer, "a", 0, 0));
    pal::LabelPosition c3(0, 0, 0, 1, 1, 0, 3, part.get());
    pal::LabelPosition c1(1, 0, 0, 1, 1, 0, 1, part.get());
    pal::LabelPosition c2(2, 0, 0, 1, 1, 0, 2, part.get());
    pal::LabelPosition* items[3] = {&c3, &c1, &c2};
    // pal::sort takes an array of void pointers. costGrow puts the cheapest first and costShrink
    // the dearest first.
    pal::sort(reinterpret_cast<void**>(items), 3, pal::costGrow);
    EXPECT_EQ(&c1, items[0]);
    EXPECT_EQ(&c3, items[2]);
    pal::sort(reinterpret_cast<void**>(items), 3, pal::costShrink);
    EXPECT_EQ(&c3, items[0]);
    EXPECT_EQ(&c1, items[2]);
}

}  // namespace

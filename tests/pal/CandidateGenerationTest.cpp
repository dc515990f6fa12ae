// Candidate generation of feature parts: around points, along lines, on a grid
// inside polygons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineFixtures.h"
#include "pal/feature.h"
#include "pal/labelposition.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "pal/rtree.hpp"

namespace {

using Candidates = std::vector<std::unique_ptr<pal::LabelPosition>>;

Candidates adopt(pal::LabelPosition** lPos, int n) {
    Candidates result;
    for (int i = 0; i < n; ++i) result.emplace_back(lPos[i]);
    delete[] lPos;
    return result;
}

// Label sizes are given in map units (label unit METER), so the generators
// see them unchanged.
class CandidateGenerationTest : public testing::Test {
protected:
    pal::Layer* layer(pal::_arrangement arrangement) {
        static int count = 0;
        std::string name = "layer" + std::to_string(++count);
        return engine.addLayer(name.c_str(), -1, -1, arrangement, pal::METER, 0.5, false, true, true);
    }

    pal::Feature* registerPart(pal::Layer* l, const char* wkt, double w, double h) {
        geometries.emplace_back(new paltest::WktGeometry(wkt));
        std::string id = "f" + std::to_string(geometries.size());
        l->registerFeature(id.c_str(), geometries.back().get(), w, h);
        pal::Cell<pal::Feature*>* cell = l->getFeatureIt(id.c_str());
        return cell ? cell->item : nullptr;
    }

    Candidates line(pal::Feature* part) {
        pal::LabelPosition** lPos = nullptr;
        part->fetchCoordinates();
        int n = part->setPositionForLine(1000, &lPos, part, 1000);
        part->releaseCoordinates();
        return adopt(lPos, n);
    }

    Candidates polygon(pal::Feature* part) {
        pal::LabelPosition** lPos = nullptr;
        part->fetchCoordinates();
        std::unique_ptr<pal::PointSet> shape(new pal::PointSet(part->getNbPoints(), part->getX(), part->getY()));
        part->releaseCoordinates();
        int n = part->setPositionForPolygon(1000, &lPos, shape.get(), 1000);
        return adopt(lPos, n);
    }

    pal::Pal engine;
    std::vector<std::unique_ptr<paltest::WktGeometry>> geometries;
};

TEST_F(CandidateGenerationTest, EightCandidatesAroundAPoint) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_POINT), "POINT (100 100)", 10, 4);
    pal::LabelPosition** lPos = nullptr;
    Candidates c = adopt(lPos, part->setPositionForPoint(100, 100, 1000, &lPos, 1000));
    ASSERT_EQ(8u, c.size());
    // pi/4, pi/2, ..., 2pi: upper right is best, then right, top, lower right, ...
    double const costs[8] = {0.0001, 0.0006714, 0.0012429, 0.0018143, 0.0021, 0.0015286, 0.0009571, 0.0003857};
    double const corner0[8][2] = {{100, 100}, {95, 100}, {90, 100}, {90, 98},
                                  {90, 96},   {95, 96},  {100, 96}, {100, 98}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(costs[i], c[i]->getCost(), 5e-8) << i;
        EXPECT_NEAR(corner0[i][0], c[i]->getX(), 1e-9) << i;
        EXPECT_NEAR(corner0[i][1], c[i]->getY(), 1e-9) << i;
        EXPECT_DOUBLE_EQ(0, c[i]->getAlpha());
        EXPECT_EQ(i, c[i]->getId());
    }

    engine.setPointP(1);
    c = adopt(lPos, part->setPositionForPoint(100, 100, 1000, &lPos, 1000));
    ASSERT_EQ(1u, c.size());
    EXPECT_DOUBLE_EQ(0.0001, c[0]->getCost());
    EXPECT_NEAR(100, c[0]->getX(), 1e-9);
}

TEST_F(CandidateGenerationTest, PointCandidatesKeepTheirDistance) {
    pal::Layer* l = layer(pal::ARRANGE_POINT);
    pal::Feature* part = registerPart(l, "POINT (0 0)", 10, 4);
    // One pixel is 1/72 inch: at the scale 72 / 0.0254 it is one metre.
    part->setDistLabel(3);
    pal::LabelPosition** lPos = nullptr;
    Candidates c = adopt(lPos, part->setPositionForPoint(0, 0, 72 / 0.0254, &lPos, 1000));
    ASSERT_EQ(8u, c.size());
    // Right side: beside the point at the distance; top: above it.
    EXPECT_NEAR(3, c[7]->getX(), 1e-9);
    EXPECT_NEAR(3, c[1]->getY(), 1e-9);
    for (auto const& lp : c) EXPECT_GT(pal::dist_pointToLabel(0, 0, lp.get()), 2.9);
}

TEST_F(CandidateGenerationTest, StraightLineCandidates) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_LINE), "LINESTRING (0 0, 30 0)", 10, 2);
    Candidates c = line(part);
    // l = 0, 2, 4, ... while l < 20.
    ASSERT_EQ(10u, c.size());
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_NEAR(2.0 * i, c[i]->getX(), 1e-9);
        EXPECT_NEAR(-1, c[i]->getY(), 1e-9);
        EXPECT_DOUBLE_EQ(0.0001, c[i]->getCost());
        EXPECT_NEAR(0, c[i]->getAlpha(), 1e-12);
    }

    pal::Feature* diagonal = registerPart(layer(pal::ARRANGE_LINE), "LINESTRING (0 0, 30 30)", 10, 2);
    for (auto const& lp : line(diagonal)) EXPECT_NEAR(M_PI / 4, lp->getAlpha(), 1e-12);
}

TEST_F(CandidateGenerationTest, LineShorterThanTheLabel) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_LINE), "LINESTRING (0 0, 4 0)", 10, 2);
    Candidates c = line(part);
    ASSERT_EQ(1u, c.size());
    // Centred on the middle of the chord; cost from the chord's share of the label.
    EXPECT_NEAR(-3, c[0]->getX(), 1e-9);
    EXPECT_NEAR(2, (c[0]->getX(0) + c[0]->getX(2)) / 2, 1e-9);
    EXPECT_NEAR(0.006, c[0]->getCost(), 1e-12);
}

TEST_F(CandidateGenerationTest, BentLinesCostMore) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_LINE), "LINESTRING (0 0, 10 0, 10 10)", 10, 2);
    Candidates c = line(part);
    ASSERT_EQ(5u, c.size());
    EXPECT_DOUBLE_EQ(0.0001, c[0]->getCost());
    EXPECT_NEAR((1 - std::sqrt(68.0) / 10) / 100, c[1]->getCost(), 1e-12);
    EXPECT_GT(c[2]->getCost(), c[1]->getCost());
}

TEST_F(CandidateGenerationTest, LineAroundPutsOneCandidateOnEachSide) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_LINE_AROUND), "LINESTRING (0 0, 30 0)", 10, 2);
    Candidates c = line(part);
    ASSERT_EQ(20u, c.size());
    EXPECT_EQ(c[0]->getId(), c[1]->getId());
    EXPECT_NEAR(0, c[0]->getY(), 1e-9);   // left of the line, above it
    EXPECT_NEAR(-2, c[1]->getY(), 1e-9);  // right of it, below
}

// A part takes at most 2,048 positions: up to the bound one every label
// height, beyond it as many spread evenly over the whole part.
TEST_F(CandidateGenerationTest, LinePositionsAreBoundedAndSpreadOverThePart) {
    struct Case {
        const char* what;
        pal::_arrangement arrangement;
        const char* wkt;
        size_t candidates;
        double spacing;  // between consecutive positions along the x axis
    };
    // Labels of 10 x 2: positions every 2 units while before length - 10.
    Case const cases[] = {
        {"2,048 positions: every label height", pal::ARRANGE_LINE, "LINESTRING (0 0, 4106 0)", 2048, 2},
        {"2,049 positions: spread", pal::ARRANGE_LINE, "LINESTRING (0 0, 4108 0)", 2048, 4098.0 / 2048},
        {"around the line, spread: two per position", pal::ARRANGE_LINE_AROUND, "LINESTRING (0 0, 4108 0)", 4096,
         4098.0 / 2048},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Candidates lp = line(registerPart(layer(c.arrangement), c.wkt, 10, 2));
        EXPECT_EQ(c.candidates, lp.size());
        size_t const perPosition = c.arrangement == pal::ARRANGE_LINE_AROUND ? 2 : 1;
        double offGrid = 0;
        for (size_t i = 0; i < lp.size(); ++i)
            offGrid = std::max(offGrid, std::fabs(double(i / perPosition) * c.spacing - lp[i]->getX()));
        EXPECT_NEAR(0, offGrid, 1e-9);
    }

    // A vertex a million units out (570,000 positions a label height apart):
    // both far vertices keep candidates within a spacing of them.
    Candidates far = line(registerPart(layer(pal::ARRANGE_LINE), "LINESTRING (10 10, 1e6 798, 10 -1e6, 13 0)", 40, 6));
    ASSERT_EQ(2048u, far.size());
    double const spacing = 3.5e6 / 2048;
    double right = -DBL_MAX;
    double bottom = DBL_MAX;
    for (auto const& lp : far) {
        right = std::max(right, lp->getX());
        bottom = std::min(bottom, lp->getY());
    }
    EXPECT_GT(right, 1e6 - spacing);
    EXPECT_LT(bottom, -1e6 + spacing);
}

TEST_F(CandidateGenerationTest, DegenerateLinesGiveOneHorizontalCandidate) {
    // All points coincide: one point remains.
    pal::Feature* part = registerPart(layer(pal::ARRANGE_LINE), "LINESTRING (5 5, 5 5, 5 5)", 10, 2);
    CollectingDiagnosticSink diagnostics;
    Candidates c = line(part);
    std::string const out = paltest::textOf(diagnostics);
    ASSERT_EQ(1u, c.size());
    EXPECT_NEAR(0, c[0]->getAlpha(), 1e-12);
    // With a single point both ends of the span are that point.
    EXPECT_NEAR(5, c[0]->getX(), 1e-9);
    EXPECT_NEAR(4, c[0]->getY(), 1e-9);
    EXPECT_DOUBLE_EQ(0.01, c[0]->getCost());
    EXPECT_NE(std::string::npos, out.find("EPSILON ")) << out;
}

TEST_F(CandidateGenerationTest, SetPositionKeepsCandidatesTouchingTheMap) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_POINT), "POINT (100 100)", 10, 4);
    pal::RTree<pal::LabelPosition*, double, 2, double, 8, 4> index;
    pal::LabelPosition** lPos = nullptr;
    double farMin[2] = {500, 500};
    double farMax[2] = {600, 600};
    EXPECT_EQ(0, part->setPosition(1000, &lPos, farMin, farMax, nullptr, &index));
    EXPECT_EQ(nullptr, lPos);

    // Only the candidates reaching past x = 101 touch this map: the five that
    // are not left of the point.
    double rightMin[2] = {101, 0};
    double rightMax[2] = {300, 300};
    Candidates c = adopt(lPos, part->setPosition(1000, &lPos, rightMin, rightMax, nullptr, &index));
    EXPECT_EQ(5u, c.size());
    for (size_t i = 1; i < c.size(); ++i) EXPECT_LE(c[i - 1]->getCost(), c[i]->getCost());
    for (auto const& lp : c) lp->removeFromIndex(&index);
    EXPECT_FALSE(part->hasCoordinates());
}

// The grid covers the whole of a long thin polygon, along its length.
TEST_F(CandidateGenerationTest, GridSpansALongThinRectangle) {
    for (double degrees : {0.0, 30.0, 75.0}) {
        double const a = degrees * M_PI / 180;
        double const ca = std::cos(a);
        double const sa = std::sin(a);
        auto pt = [&](double u, double v) {
            return std::to_string(u * ca - v * sa) + " " + std::to_string(u * sa + v * ca);
        };
        std::string wkt = "POLYGON ((" + pt(0, 0) + ", " + pt(400, 0) + ", " + pt(400, 10) + ", " + pt(0, 10) + ", " +
                          pt(0, 0) + "))";
        pal::Feature* part = registerPart(layer(pal::ARRANGE_FREE), wkt.c_str(), 20, 4);
        Candidates c = polygon(part);
        ASSERT_FALSE(c.empty()) << degrees;
        double lo = DBL_MAX;
        double hi = -DBL_MAX;
        for (auto const& lp : c) {
            double const cx = (lp->getX(0) + lp->getX(2)) / 2;
            double const cy = (lp->getY(0) + lp->getY(2)) / 2;
            double const u = cx * ca + cy * sa;
            lo = std::min(lo, u);
            hi = std::max(hi, u);
            // Too thin for a horizontal label: turned along the rectangle.
            if (degrees > 0) {
                EXPECT_NEAR(a, lp->getAlpha(), 1e-6) << degrees;
            }
        }
        EXPECT_LT(lo, 5) << degrees;
        EXPECT_GT(hi, 395) << degrees;
    }
}

TEST_F(CandidateGenerationTest, HorizontalGridInsideASquare) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_HORIZONTAL), "POLYGON ((0 0, 40 0, 40 40, 0 40, 0 0))", 10, 4);
    Candidates c = polygon(part);
    ASSERT_FALSE(c.empty());
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i), c[i]->getId());
        EXPECT_NEAR(0, c[i]->getAlpha(), 1e-12);
        EXPECT_DOUBLE_EQ(0.0001, c[i]->getCost());
        double const cx = (c[i]->getX(0) + c[i]->getX(2)) / 2;
        double const cy = (c[i]->getY(0) + c[i]->getY(2)) / 2;
        // Grid points on the lower and left edges count as inside.
        EXPECT_TRUE(cx >= 0 && cx < 40 && cy >= 0 && cy < 40) << cx << " " << cy;
    }
}

// However small the label, the grid of a part holds at most 16,384 points,
// thinned out evenly over the whole part.
TEST_F(CandidateGenerationTest, GridIsBoundedAndCoversThePart) {
    for (double size : {1.0, 1e-3}) {
        pal::Feature* part =
            registerPart(layer(pal::ARRANGE_HORIZONTAL), "POLYGON ((0 0, 1000 0, 1000 1000, 0 1000, 0 0))", size, size);
        Candidates c = polygon(part);
        EXPECT_LE(c.size(), 16384u) << size;
        EXPECT_GT(c.size(), 10000u) << size;
        double lo = DBL_MAX;
        double hi = -DBL_MAX;
        for (auto const& lp : c) {
            lo = std::min(lo, lp->getX(0));
            hi = std::max(hi, lp->getX(0));
        }
        EXPECT_LT(lo, 20) << size;
        EXPECT_GT(hi, 980 - size) << size;
    }
}

TEST_F(CandidateGenerationTest, MinimumAreaRatioRefusesSmallPolygons) {
    pal::Layer* l = layer(pal::ARRANGE_HORIZONTAL);
    pal::Feature* part = registerPart(l, "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))", 10, 10);
    l->setBoxLabelMinAreaRatio(2);
    EXPECT_TRUE(polygon(part).empty());
    l->setBoxLabelMinAreaRatio(0.5);
    EXPECT_FALSE(polygon(part).empty());
}

TEST_F(CandidateGenerationTest, DegeneratePolygonsEndWithoutCandidates) {
    pal::Layer* l = layer(pal::ARRANGE_HORIZONTAL);
    for (const char* wkt : {"POLYGON ((0 0, 10 0, 5 0, 0 0))", "POLYGON ((0 0, 0 10, 0 5, 0 0))"}) {
        CollectingDiagnosticSink quiet;
        pal::Feature* part = registerPart(l, wkt, 3, 2);
        if (!part) continue;  // dropped at intake
        Candidates c = polygon(part);
        for (auto const& lp : c) EXPECT_TRUE(std::isfinite(lp->getX()) && std::isfinite(lp->getY())) << wkt;
    }
}

TEST_F(CandidateGenerationTest, PolygonAsAPointUsesItsInnerPoint) {
    pal::Feature* part = registerPart(layer(pal::ARRANGE_POINT), "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))", 4, 2);
    pal::RTree<pal::LabelPosition*, double, 2, double, 8, 4> index;
    double bmin[2] = {-100, -100};
    double bmax[2] = {100, 100};
    part->fetchCoordinates();
    std::unique_ptr<pal::PointSet> shape(new pal::PointSet(part->getNbPoints(), part->getX(), part->getY()));
    part->releaseCoordinates();
    pal::LabelPosition** lPos = nullptr;
    Candidates c = adopt(lPos, part->setPosition(1000, &lPos, bmin, bmax, shape.get(), &index));
    ASSERT_EQ(8u, c.size());
    // The cheapest, upper right, starts at the point farthest from the outline.
    EXPECT_NEAR(5, c[0]->getX(), 1e-9);
    EXPECT_NEAR(5, c[0]->getY(), 1e-9);
    for (auto const& lp : c) lp->removeFromIndex(&index);
}

}  // namespace

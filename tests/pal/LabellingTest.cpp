// Whole labelling runs through Pal::labeller.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "pal/label.h"
#include "pal/labelposition.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "pal/palstat.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// One pixel is one map unit at this scale (72 dpi, metres).
double const PIXEL_SCALE = 72 / 0.0254;

using Labels = std::vector<std::unique_ptr<pal::Label>>;

// Takes ownership of every label in the list the labeller returns and then deletes the list
// itself, so the caller ends up owning only the labels.
Labels adopt(std::list<pal::Label*>* list) {
    Labels labels;
    for (pal::Label* label : *list) labels.emplace_back(label);
    delete list;
    return labels;
}

// Borrows raw pointers so pal::countOverlappingLabels can run without taking ownership of the
// labels; a result of 0 means no two placed labels overlap.
long countOverlaps(Labels const& labels) {
    std::vector<pal::Label const*> placed;
    for (auto const& label : labels) placed.push_back(label.get());
    return pal::countOverlappingLabels(placed);
}

class LabellingTest : public testing::Test {
protected:
    // The two -1 scale arguments leave the layer's scale range open; LayerOutOfItsScaleRange shows
    // that the second one bounds the scale from above.
    pal::Layer* add(const char* name, pal::_arrangement arrangement, double priority = 0.5, bool obstacle = false,
                    bool toLabel = true) {
        return engine.addLayer(name, -1, -1, arrangement, pal::PIXEL, priority, obstacle, true, toLabel);
    }

    // The fixture owns every geometry so it outlives each labelling run, since registerFeature
    // gets only a raw pointer; the tests also compare each geometry's get and release counts after
    // labelling.
    void feature(pal::Layer* layer, std::string const& id, std::string const& wkt, double w, double h) {
        geometries.emplace_back(new paltest::WktGeometry(wkt.c_str()));
        layer->registerFeature(id.c_str(), geometries.back().get(), w, h);
    }

    // The stats pointer, when given, receives a PalStat that the caller must free, which is why
    // the tests wrap it in unique_ptr; the bounding box is passed as xmin, ymin, xmax, ymax.
    Labels label(double xmin, double ymin, double xmax, double ymax, pal::PalStat** stats = nullptr,
                 bool displayAll = false, double scale = PIXEL_SCALE) {
        double bbox[4] = {xmin, ymin, xmax, ymax};
        // The sink collects diagnostics only while this call runs, and its lines are kept in
        // lastLines so wrote() can check them after it has gone.
        CollectingDiagnosticSink diagnostics;
        Labels labels = adopt(engine.labeller(scale, bbox, stats, displayAll));
        lastLines = diagnostics.lines();
        return labels;
    }

    // Whether the last labelling wrote this diagnostic line.
    bool wrote(std::string const& line) const {
        return std::find(lastLines.begin(), lastLines.end(), line) != lastLines.end();
    }

    pal::Pal engine;
    std::vector<std::unique_ptr<paltest::WktGeometry>> geometries;
    std::vector<std::string> lastLines;
};

TEST_F(LabellingTest, RandomPointsLinesAndPolygonsWithoutOverlaps) {
    // A fixed seed makes the features, and so the expected counts, the same on every run.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> x(0, 792);
    std::uniform_real_distribution<double> y(0, 612);
    pal::Layer* points = add("points", pal::ARRANGE_POINT);
    pal::Layer* lines = add("lines", pal::ARRANGE_LINE, 0.7);
    pal::Layer* polygons = add("polygons", pal::ARRANGE_HORIZONTAL, 0.3);
    engine.setPointP(4);
    for (int i = 0; i < 300; ++i) {
        std::ostringstream wkt;
        wkt << "POINT (" << x(rng) << " " << y(rng) << ")";
        feature(points, "p" + std::to_string(i), wkt.str(), 30, 7);
    }
    for (int i = 0; i < 20; ++i) {
        std::ostringstream wkt;
        double const x0 = x(rng);
        double const y0 = y(rng);
        wkt << "LINESTRING (" << x0 << " " << y0 << ", " << x0 + 60 << " " << y0 + 20 << ", " << x0 + 120 << " "
            << y0 - 10 << ")";
        feature(lines, "l" + std::to_string(i), wkt.str(), 40, 6);
    }
    for (int i = 0; i < 15; ++i) {
        std::ostringstream wkt;
        double const x0 = x(rng);
        double const y0 = y(rng);
        wkt << "POLYGON ((" << x0 << " " << y0 << ", " << x0 + 80 << " " << y0 << ", " << x0 + 80 << " " << y0 + 50
            << ", " << x0 << " " << y0 + 50 << ", " << x0 << " " << y0 << "))";
        feature(polygons, "a" + std::to_string(i), wkt.str(), 35, 8);
    }

    pal::PalStat* rawStats = nullptr;
    // 335 features are registered in total, so more than 150 labels means nearly half of them were
    // placed without any overlap.
    Labels labels = label(0, 0, 792, 612, &rawStats);
    std::unique_ptr<pal::PalStat> stats(rawStats);
    EXPECT_EQ(0, countOverlaps(labels));
    EXPECT_GT(labels.size(), 150u);
    std::set<std::string> ids;
    for (auto const& l : labels) ids.insert(l->getFeatureId());
    // A set of ids as large as the label list shows that no feature got two labels.
    EXPECT_EQ(labels.size(), ids.size());
    EXPECT_EQ(static_cast<int>(labels.size()), stats->getNbLabelledObjects());
    EXPECT_EQ(3, stats->getNbLayers());
    // Each of the three layers must have at least one labelled object, so no arrangement is
    // starved by the others.
    for (int g : {0, 1, 2}) EXPECT_GT(stats->getLayerNbLabelledObjects(g), 0) << g;

    // The features keep no coordinates between runs, and the client got every
    // geometry back.
    for (auto const& g : geometries) EXPECT_EQ(g->gets, g->releases);
    // A second run gives the same result.
    Labels again = label(0, 0, 792, 612);
    // Comparing origins index by index also checks that the second run returns labels in the same
    // order.
    ASSERT_EQ(labels.size(), again.size());
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->getOrigX(), again[i]->getOrigX());
}

TEST_F(LabellingTest, EveryPopmusicVariantAvoidsOverlaps) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 200);
    pal::Layer* points = add("points", pal::ARRANGE_POINT);
    for (int i = 0; i < 80; ++i) {
        std::ostringstream wkt;
        wkt << "POINT (" << x(rng) << " " << x(rng) << ")";
        feature(points, "p" + std::to_string(i), wkt.str(), 30, 7);
    }
    // The same 80 points are relabelled under each search method, and each call builds a fresh
    // problem from the registered features.
    for (pal::_searchMethod method : {pal::POPMUSIC_TABU_CHAIN, pal::POPMUSIC_TABU, pal::POPMUSIC_CHAIN}) {
        engine.setSearch(method);
        Labels labels = label(0, 0, 200, 200);
        EXPECT_EQ(0, countOverlaps(labels)) << method;
        EXPECT_GT(labels.size(), 30u) << method;
    }
}

TEST_F(LabellingTest, ScaleBelowOneAndEmptyProblems) {
    pal::Layer* points = add("points", pal::ARRANGE_POINT);
    feature(points, "p", "POINT (10 10)", 30, 7);
    pal::PalStat* rawStats = nullptr;
    // At scale 0.5 the labeller writes "Scale is 1:0.5", places nothing and reports zero objects
    // in the statistics.
    EXPECT_TRUE(label(0, 0, 100, 100, &rawStats, false, 0.5).empty());
    std::unique_ptr<pal::PalStat> stats(rawStats);
    EXPECT_TRUE(wrote("Scale is 1:0.5"));
    EXPECT_EQ(0, stats->getNbObjects());

    // The only feature lies at (10, 10), outside the box 500..600, so the problem has no features
    // and the run ends early.
    EXPECT_TRUE(label(500, 500, 600, 600).empty());
    EXPECT_TRUE(wrote("Empty problem"));
    EXPECT_TRUE(wrote("empty problem... finishing"));
}

TEST_F(LabellingTest, LayerOutOfItsScaleRange) {
    pal::Layer* cities = engine.addLayer("cities", -1, 1000, pal::ARRANGE_POINT, pal::PIXEL, 0.5, false, true, true);
    feature(cities, "c", "POINT (10 10)", 3, 1);
    // Scale 2000 is above the layer's maximum of 1000, so the feature is ignored, while at 900 it
    // is labelled.
    EXPECT_TRUE(label(0, 0, 100, 100, nullptr, false, 2000).empty());
    EXPECT_EQ(1u, label(0, 0, 100, 100, nullptr, false, 900).size());
    // An obstacle layer takes part at any scale, and is labelled then too.
    cities->setObstacle(true);
    EXPECT_EQ(1u, label(0, 0, 100, 100, nullptr, false, 2000).size());
}

TEST_F(LabellingTest, LabelsAvoidObstaclePolygons) {
    pal::Layer* points = add("points", pal::ARRANGE_POINT);
    pal::Layer* lakes = add("lakes", pal::ARRANGE_HORIZONTAL, 0.5, true, false);
    feature(points, "p", "POINT (100 100)", 30, 7);
    // Covers everything right of the point.
    feature(lakes, "lake", "POLYGON ((101 50, 200 50, 200 150, 101 150, 101 50))", 10, 10);
    Labels labels = label(0, 0, 300, 300);
    ASSERT_EQ(1u, labels.size());
    // Corner 1 is the label's lower right corner, so a right edge at x ≤ 100 keeps the label left
    // of the lake, which starts at x = 101.
    EXPECT_LE(labels[0]->getX(1), 100 + 1e-9);
    for (auto const& g : geometries) EXPECT_EQ(g->gets, g->releases);
}

TEST_F(LabellingTest, ObstaclePointUnderALabelIsAvoided) {
    pal::Layer* points = add("points", pal::ARRANGE_POINT);
    pal::Layer* marks = add("marks", pal::ARRANGE_POINT, 0.5, true, false);
    feature(points, "p", "POINT (100 100)", 30, 7);
    // Inside the cheapest (upper right) candidate.
    feature(marks, "m", "POINT (110 103)", 1, 1);
    Labels labels = label(0, 0, 300, 300);
    ASSERT_EQ(1u, labels.size());
    // Corners 0, 1 and 2 run lower left, lower right and upper right, so this tests whether the
    // obstacle point lies inside the chosen rectangle.
    bool const covers = labels[0]->getX(0) <= 110 && 110 <= labels[0]->getX(1) && labels[0]->getY(0) <= 103 &&
                        103 <= labels[0]->getY(2);
    EXPECT_FALSE(covers) << labels[0]->getX(0) << " " << labels[0]->getY(0);
}

TEST_F(LabellingTest, DistanceFromAPointToALabel) {
    pal::Layer* layer = add("l", pal::ARRANGE_POINT);
    std::unique_ptr<pal::Feature> part(paltest::makePointPart(layer, "x", 0, 0));
    // The label is a 10 x 4 rectangle from (0, 0) with angle 0 and cost 0.001. The cases give
    // negative distances inside it; for example (13, 8) lies 3 right and 4 above corner (10, 4),
    // so its distance is 5.
    pal::LabelPosition lp(0, 0, 0, 10, 4, 0, 0.001, part.get());
    struct Case {
        double x, y, expected;
    } const cases[] = {
        {5, 1, -1},      // inside, nearest the bottom edge
        {9, 2, -1},      // inside, nearest the right edge
        {5, -3, 3},      // below, in the strip of the bottom edge
        {13, 2, 3},      // right of it
        {13, 8, 5},      // beyond the upper right corner
    };
    for (Case const& c : cases) EXPECT_NEAR(c.expected, pal::dist_pointToLabel(c.x, c.y, &lp), 1e-12) << c.x << " " << c.y;
}

TEST_F(LabellingTest, UniqueLabelKeepsTheLargestPart) {
    pal::Layer* countries = add("countries", pal::ARRANGE_HORIZONTAL);
    // With factor 1 only one part of a multipolygon is labelled. The part areas are 2400, 8000 and
    // 1200, so the label must fall within x 100..200.
    countries->setUniqueLabelFactor(1);
    feature(countries, "c",
            "MULTIPOLYGON (((0 0, 60 0, 60 40, 0 40, 0 0)), ((100 0, 200 0, 200 80, 100 80, 100 0)), "
            "((300 0, 340 0, 340 30, 300 30, 300 0)))",
            20, 5);
    Labels labels = label(-10, -10, 400, 200);
    ASSERT_EQ(1u, labels.size());
    EXPECT_GE(labels[0]->getX(0), 100);
    EXPECT_LE(labels[0]->getX(1), 200);

    // Two parts of equal area: the first in list order.
    pal::Layer* twins = add("twins", pal::ARRANGE_HORIZONTAL);
    twins->setUniqueLabelFactor(1);
    // Turning countries off leaves only twins to label, so the single expected label cannot come
    // from the earlier feature.
    countries->setActive(false);
    feature(twins, "t", "MULTIPOLYGON (((0 0, 60 0, 60 40, 0 40, 0 0)), ((100 0, 160 0, 160 40, 100 40, 100 0)))", 20,
            5);
    labels = label(-10, -10, 400, 200);
    ASSERT_EQ(1u, labels.size());
    EXPECT_LE(labels[0]->getX(1), 60);
}

TEST_F(LabellingTest, ZeroSizeLabelsAreSkippedButStillObstruct) {
    pal::Layer* points = add("points", pal::ARRANGE_POINT);
    // Roads are an obstacle layer that is also to be labelled. Its feature has a zero label size,
    // so it gets no candidates but still blocks the point's labels.
    pal::Layer* roads = add("roads", pal::ARRANGE_LINE, 0.5, true, true);
    feature(points, "p", "POINT (100 100)", 30, 7);
    // Crosses the upper right candidate.
    feature(roads, "r", "LINESTRING (110 90, 110 120)", 0, 0);
    Labels labels = label(0, 0, 300, 300);
    EXPECT_TRUE(wrote("Feature roads/r is skipped (label size = 0)"));
    ASSERT_EQ(1u, labels.size());
    EXPECT_STREQ("p", labels[0]->getFeatureId());
    // This fails only if the label straddles the road at x = 110 while starting below the road's
    // upper end at y = 120.
    EXPECT_FALSE(labels[0]->getX(0) < 110 && 110 < labels[0]->getX(1) && labels[0]->getY(0) < 120);
}

TEST_F(LabellingTest, DisplayAllLabelsEveryFeatureForOneCall) {
    pal::Layer* points = add("points", pal::ARRANGE_POINT);
    engine.setPointP(1);
    // Three points whose only candidates overlap.
    feature(points, "a", "POINT (0 0)", 30, 7);
    feature(points, "b", "POINT (5 2)", 30, 7);
    feature(points, "c", "POINT (10 4)", 30, 7);
    // Without displayAll, the three overlapping single candidates leave room for only one label.
    EXPECT_EQ(1u, label(-50, -50, 100, 100).size());
    EXPECT_EQ(3u, label(-50, -50, 100, 100, nullptr, true).size());
    // displayAll affects only the call that gets it and leaves the engine's search method at its
    // default CHAIN.
    EXPECT_EQ(pal::CHAIN, engine.getSearch());
}

TEST_F(LabellingTest, LayersAreLabelledInTheOrderGiven) {
    pal::Layer* first = add("first", pal::ARRANGE_POINT);
    pal::Layer* second = add("second", pal::ARRANGE_POINT);
    feature(second, "s", "POINT (50 50)", 10, 5);
    // Features are registered into the second layer first, but the output and statistics follow
    // the order in which the layers were added.
    feature(first, "f", "POINT (10 10)", 10, 5);
    pal::PalStat* rawStats = nullptr;
    Labels labels = label(0, 0, 100, 100, &rawStats);
    std::unique_ptr<pal::PalStat> stats(rawStats);
    ASSERT_EQ(2u, labels.size());
    EXPECT_STREQ("f", labels[0]->getFeatureId());
    EXPECT_STREQ("first", labels[0]->getLayerName());
    EXPECT_STREQ("first", stats->getLayerName(0));
    EXPECT_STREQ("second", stats->getLayerName(1));
}

TEST_F(LabellingTest, PolygonCutByTheMapIsLabelledInsideTheMap) {
    pal::Layer* areas = add("areas", pal::ARRANGE_HORIZONTAL);
    // Half of it lies left of the map.
    feature(areas, "a", "POLYGON ((-100 0, 100 0, 100 50, -100 50, -100 0))", 20, 5);
    Labels labels = label(0, -50, 200, 100);
    ASSERT_EQ(1u, labels.size());
    // Averaging opposite corners 0 and 2 gives the label centre, which must fall in the visible
    // half, x 0..100.
    double const cx = (labels[0]->getX(0) + labels[0]->getX(2)) / 2;
    EXPECT_GE(cx, 0);
    EXPECT_LE(cx, 100);
}

TEST_F(LabellingTest, PartWhoseCandidatesAllMeetItsHoleIsStillLabelled) {
    pal::Layer* areas = add("areas", pal::ARRANGE_HORIZONTAL);
    // A frame two units wide: every label of 10 x 4 reaches into the hole.
    feature(areas, "frame", "POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0), (2 2, 98 2, 98 98, 2 98, 2 2))", 10, 4);
    Labels labels = label(-10, -10, 110, 110);
    ASSERT_EQ(1u, labels.size());
    // The least penalised candidates are centred on the frame, not in the hole.
    double const cx = (labels[0]->getX(0) + labels[0]->getX(2)) / 2;
    double const cy = (labels[0]->getY(0) + labels[0]->getY(2)) / 2;
    // The hole is the inner square 2..98, so a centre strictly inside it counts as a placement in
    // the hole.
    bool const inHole = cx > 2 && cx < 98 && cy > 2 && cy < 98;
    EXPECT_FALSE(inHole) << cx << " " << cy;
    // Every geometry fetched during the run must have been released, even for a part whose
    // candidates all meet its hole.
    for (auto const& g : geometries) EXPECT_EQ(g->gets, g->releases);
}

}  // namespace

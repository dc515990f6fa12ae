// The engine's interface: settings, layers, feature registration and the
// exact texts of its exceptions and messages.

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "EngineFixtures.h"
#include "pal/feature.h"
#include "pal/internalexception.h"
#include "pal/label.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "pal/palexception.h"
#include "pal/palstat.h"

using paltest::WktGeometry;

namespace {

// Adds a point layer in pixel units with the given priority, 0.5 when the caller gives none.
pal::Layer* addPointLayer(pal::Pal& engine, const char* name, double priority = 0.5) {
    return engine.addLayer(name, -1, -1, pal::ARRANGE_POINT, pal::PIXEL, priority, false, true, true);
}

// Runs f, which must throw a pal exception pointer of type E; returns its text.
template <typename E, typename F>
std::string thrownText(F f) {
    // Pal exceptions arrive as heap pointers, so the handler takes ownership and deletes them.
    // Another exception type, or no exception at all, returns a marker text that no expectation
    // matches, so the test fails visibly.
    try {
        f();
    } catch (E* e) {
        std::string text = e->what();
        delete e;
        return text;
    } catch (...) {
        return "other exception";
    }
    return "nothing thrown";
}

}  // namespace

TEST(PalSettings, DefaultsAndAcceptedRanges) {
    pal::Pal engine;
    // Defaults of a freshly built engine.
    EXPECT_EQ(8, engine.getPointP());
    EXPECT_EQ(8, engine.getLineP());
    EXPECT_EQ(8, engine.getPolyP());
    EXPECT_EQ(3, engine.getMinIt());
    EXPECT_EQ(4, engine.getMaxIt());
    EXPECT_EQ(72, engine.getDpi());
    EXPECT_EQ(pal::CHAIN, engine.getSearch());
    EXPECT_EQ(pal::METER, engine.getMapUnit());
    EXPECT_EQ(30, engine.getPopmusicR());
    EXPECT_EQ(50, engine.getEjChainDeg());
    EXPECT_EQ(10, engine.getTenure());
    EXPECT_DOUBLE_EQ(0.2, engine.getCandListSize());

    // Each of these values is out of range and is ignored: every setter keeps its previous value,
    // as the checks below show.
    engine.setPointP(0);
    engine.setLineP(-1);
    engine.setPolyP(0);
    engine.setDpi(-5);
    engine.setMaxIt(0);
    engine.setPopmusicR(0);
    // 7 is outside the unit enumeration, so the map unit stays METER.
    engine.setMapUnit(static_cast<pal::_Units>(7));
    EXPECT_EQ(8, engine.getPointP());
    EXPECT_EQ(8, engine.getLineP());
    EXPECT_EQ(8, engine.getPolyP());
    EXPECT_EQ(72, engine.getDpi());
    EXPECT_EQ(4, engine.getMaxIt());
    EXPECT_EQ(30, engine.getPopmusicR());
    EXPECT_EQ(pal::METER, engine.getMapUnit());

    // Zero is accepted for the minimum iteration count, though it was rejected for the maximum.
    engine.setMinIt(0);
    engine.setPointP(4);
    engine.setDpi(300);
    engine.setMapUnit(pal::FOOT);
    EXPECT_EQ(0, engine.getMinIt());
    EXPECT_EQ(4, engine.getPointP());
    EXPECT_EQ(300, engine.getDpi());
    EXPECT_EQ(pal::FOOT, engine.getMapUnit());
}

TEST(PalSettings, SearchMethodPresets) {
    pal::Pal engine;
    // Choosing POPMUSIC_TABU also sets the popmusic radius to 25 and the iteration range to 2 to
    // 4.
    engine.setSearch(pal::POPMUSIC_TABU);
    EXPECT_EQ(pal::POPMUSIC_TABU, engine.getSearch());
    EXPECT_EQ(25, engine.getPopmusicR());
    EXPECT_EQ(2, engine.getMinIt());
    EXPECT_EQ(4, engine.getMaxIt());

    // Switching to CHAIN resets the ejection-chain degree from 7 back to 50.
    engine.setEjChainDeg(7);
    engine.setSearch(pal::CHAIN);
    EXPECT_EQ(pal::CHAIN, engine.getSearch());
    EXPECT_EQ(50, engine.getEjChainDeg());
    // CHAIN keeps what the POPMUSIC preset set.
    EXPECT_EQ(25, engine.getPopmusicR());
    EXPECT_EQ(2, engine.getMinIt());

    engine.setSearch(pal::POPMUSIC_CHAIN);
    // POPMUSIC_CHAIN brings the radius back to 30.
    EXPECT_EQ(30, engine.getPopmusicR());

    CollectingDiagnosticSink diagnostics;
    // An unknown method writes exactly one error line and leaves the current method in place.
    engine.setSearch(static_cast<pal::_searchMethod>(9));
    EXPECT_EQ(std::vector<std::string>{"Unknown search method..."}, diagnostics.lines(DiagnosticLevel::Error));
    EXPECT_EQ(pal::POPMUSIC_CHAIN, engine.getSearch());
}

TEST(PalLayers, AddGetRemove) {
    pal::Pal engine;
    pal::Layer* a = addPointLayer(engine, "a");
    EXPECT_EQ(a, engine.getLayer("a"));
    EXPECT_EQ(nullptr, engine.getLayer("b"));

    // A duplicate name throws, and the first layer stays the only one.
    EXPECT_EQ("Layers names must be unique",
              thrownText<pal::PalException::LayerExists>([&] { addPointLayer(engine, "a"); }));
    EXPECT_EQ(1u, engine.getLayers()->size());

    // Removing null changes nothing.
    engine.removeLayer(nullptr);
    EXPECT_EQ(1u, engine.getLayers()->size());
    engine.removeLayer(a);
    EXPECT_TRUE(engine.getLayers()->empty());
    EXPECT_EQ(nullptr, engine.getLayer("a"));
}

TEST(PalLayers, RemovingAnotherEnginesLayerLeavesItAlone) {
    pal::Pal mine;
    pal::Pal other;
    pal::Layer* foreign = addPointLayer(other, "x");
    addPointLayer(mine, "y");
    // mine does not own foreign, so removing it leaves mine's count at 1 and the layer still
    // registered in other.
    mine.removeLayer(foreign);
    EXPECT_EQ(1u, mine.getLayers()->size());
    // Still alive and owned by its engine.
    ASSERT_EQ(foreign, other.getLayer("x"));
    EXPECT_STREQ("x", foreign->getName());
}

TEST(PalLayers, TwoEnginesKeepTheirOwnGeosContext) {
    WktGeometry point("POINT (5 5)");
    auto first = std::make_unique<pal::Pal>();
    pal::Pal second;
    // Each engine creates its own context; destroying the first must not disturb the second's
    // registration below.
    EXPECT_NE(first->getGeosContext(), second.getGeosContext());
    first.reset();
    // The second engine's context still works after the first one finished its own.
    pal::Layer* layer = addPointLayer(second, "points");
    layer->registerFeature("p", &point, 10, 5);
    EXPECT_EQ(1, layer->getNbFeatures());
}

TEST(LayerSettings, PriorityScaleRangeAndUnits) {
    pal::Pal engine;
    // Priority is clamped to the range 0.0001 to 1: 0 becomes 0.0001 and 2 becomes 1, and the
    // setter clamps the same way.
    EXPECT_DOUBLE_EQ(0.0001, addPointLayer(engine, "zero", 0)->getPriority());
    EXPECT_DOUBLE_EQ(1, addPointLayer(engine, "two", 2)->getPriority());
    pal::Layer* layer = addPointLayer(engine, "mid", 0.3);
    EXPECT_DOUBLE_EQ(0.3, layer->getPriority());
    layer->setPriority(1.5);
    EXPECT_DOUBLE_EQ(1, layer->getPriority());
    layer->setPriority(-3);
    EXPECT_DOUBLE_EQ(0.0001, layer->getPriority());

    // The polygon grid label ratio defaults to 0.5; the other three ratios default to -1.
    EXPECT_DOUBLE_EQ(0.5, layer->getPolygonCandidatesGridLabelRatio());
    EXPECT_DOUBLE_EQ(-1, layer->getPolygonCandidatesGridBoxRatio());
    EXPECT_DOUBLE_EQ(-1, layer->getBoxLabelMinAreaRatio());
    EXPECT_DOUBLE_EQ(-1, layer->getUniqueLabelFactor());

    struct Case {
        double minScale, maxScale, scale;
        bool valid;
    } const cases[] = {
        {-1, 5000, 1, true},   {-1, 5000, 5000, true}, {-1, 5000, 5001, false},
        {1000, -1, 999, false}, {1000, -1, 1000, true}, {1000, -1, 1e9, true},
    };
    // A -1 bound is not enforced, and both bounds are inclusive: 5000 and 1000 pass while 5001 and
    // 999 fail.
    for (Case const& c : cases) {
        layer->setMinScale(c.minScale);
        layer->setMaxScale(c.maxScale);
        EXPECT_EQ(c.valid, layer->isScaleValid(c.scale)) << c.minScale << " " << c.maxScale << " " << c.scale;
    }

    // METER is accepted and FOOT is not, so the unit stays METER; PIXEL is then accepted.
    layer->setLabelUnit(pal::METER);
    layer->setLabelUnit(pal::FOOT);
    EXPECT_EQ(pal::METER, layer->getLabelUnit());
    layer->setLabelUnit(pal::PIXEL);
    EXPECT_EQ(pal::PIXEL, layer->getLabelUnit());

    char newName[] = "renamed";
    // Renaming with null keeps the old name.
    layer->rename(newName);
    EXPECT_STREQ("renamed", layer->getName());
    layer->rename(nullptr);
    EXPECT_STREQ("renamed", layer->getName());
}

TEST(LayerFeatures, RegistrationRulesAndExceptions) {
    pal::Pal engine;
    pal::Layer* layer = addPointLayer(engine, "a");
    pal::Layer* otherLayer = addPointLayer(engine, "b");
    WktGeometry point("POINT (1 2)");

    // A null id or a negative label width or height registers nothing and never asks for the
    // geometry, so gets stays 0.
    layer->registerFeature(nullptr, &point, 10, 10);
    layer->registerFeature("neg", &point, -1, 10);
    layer->registerFeature("neg2", &point, 10, -1);
    EXPECT_EQ(0, layer->getNbFeatures());
    EXPECT_EQ(0, point.gets);

    layer->registerFeature("a", &point, 10, 4);
    EXPECT_EQ(1, layer->getNbFeatures());
    // Every geometry get was paired with a release.
    EXPECT_EQ(point.gets, point.releases);
    // Ids only have to be unique within one layer: the duplicate throws here, while the other
    // layer accepts "a".
    EXPECT_EQ("Features IDs must be unique within a layer",
              thrownText<pal::PalException::FeatureExists>([&] { layer->registerFeature("a", &point, 1, 1); }));
    EXPECT_EQ(1, layer->getNbFeatures());
    otherLayer->registerFeature("a", &point, 1, 1);
    EXPECT_EQ(1, otherLayer->getNbFeatures());

    EXPECT_DOUBLE_EQ(10, layer->getFeatureLabelWidth("a"));
    EXPECT_DOUBLE_EQ(4, layer->getFeatureLabelHeight("a"));
    // A newly registered feature has a label distance of 0.
    EXPECT_EQ(0, layer->getFeatureDistlabel("a"));
    EXPECT_EQ("Feature not found",
              thrownText<pal::PalException::UnknownFeature>([&] { layer->getFeatureLabelWidth("zz"); }));
    EXPECT_EQ("Feature not found",
              thrownText<pal::PalException::UnknownFeature>([&] { layer->getFeatureDistlabel("zz"); }));
    // The mutex was released before each throw: the layer still works.
    layer->setFeatureDistlabel("a", 3);
    EXPECT_EQ(3, layer->getFeatureDistlabel("a"));
}

TEST(LayerFeatures, SetterMessagesOnStandardError) {
    pal::Pal engine;
    pal::Layer* layer = addPointLayer(engine, "a");
    WktGeometry point("POINT (1 2)");
    layer->registerFeature("a", &point, 10, 4);

    // Each case pairs the exception text with the exact line printed before the throw, including
    // its double space. The sink is built anew per case, so lines from earlier cases are not mixed
    // in.
    struct Case {
        std::function<void()> call;
        std::string text;
        std::string message;
    } const cases[] = {
        {[&] { layer->setFeatureDistlabel("a", -2); }, "value not allowed",
         "setFeatureDistlabel :  invalid size : -2\n"},
        {[&] { layer->setFeatureDistlabel("q", 2); }, "Feature not found", "setFeatureDistlabel q not found\n"},
        {[&] { layer->setFeatureLabelSize("a", -1, 3); }, "value not allowed",
         "setFeatureLabelSize :  invalid size : -1;3\n"},
        {[&] { layer->setFeatureLabelSize("q", 1, 3); }, "Feature not found",
         "setFeaturelabelSizeFeature q not found\n"},
    };
    for (Case const& c : cases) {
        CollectingDiagnosticSink diagnostics;
        // The exceptions are caught through the PalException pointer base, since every thrown type
        // derives from it.
        std::string text = thrownText<pal::PalException>(c.call);
        EXPECT_EQ(c.message, paltest::textOf(diagnostics));
        EXPECT_EQ(c.text, text);
    }
}

TEST(LayerFeatures, MultiPolygonGivesConsecutiveParts) {
    pal::Pal engine;
    pal::Layer* layer = engine.addLayer("poly", -1, -1, pal::ARRANGE_HORIZONTAL, pal::PIXEL, 0.5, false, true, true);
    WktGeometry before("POINT (0 0)");
    WktGeometry multi("MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10, 0 0)), ((20 0, 30 0, 30 10, 20 10, 20 0)), "
                      "((40 0, 50 0, 50 10, 40 10, 40 0)))");
    WktGeometry after("POINT (9 9)");
    layer->registerFeature("before", &before, 5, 5);
    layer->registerFeature("m", &multi, 5, 5);
    layer->registerFeature("after", &after, 5, 5);
    // One part before, three polygon parts, one part after: five parts in all.
    EXPECT_EQ(5, layer->getNbFeatures());

    // Setting by id reaches all three parts of m.
    layer->setFeatureDistlabel("m", 5);
    layer->setFeatureLabelSize("m", 7, 8);
    pal::Cell<pal::Feature*>* cell = layer->getFeatureIt("m");
    // getFeatureIt returns the cell of the first part, and the remaining parts follow it as
    // consecutive cells.
    for (int part = 0; part < 3; ++part, cell = cell->next) {
        ASSERT_NE(nullptr, cell);
        pal::Feature* f = cell->item;
        EXPECT_STREQ("m", f->getUID());
        EXPECT_EQ(part, f->getPart());
        EXPECT_EQ(3, f->getNbParts());
        EXPECT_EQ(5, f->getDistLabel());
        EXPECT_DOUBLE_EQ(7, f->getLabelWidth());
        EXPECT_DOUBLE_EQ(8, f->getLabelHeight());
        // Registered parts keep their box, not their coordinates.
        EXPECT_FALSE(f->hasCoordinates());
        // Each square starts 20 units right of the one before, so part k has xmin 20k.
        EXPECT_DOUBLE_EQ(20.0 * part, f->getXmin());
    }
    // The neighbours were not touched.
    EXPECT_EQ(0, layer->getFeatureDistlabel("before"));
    EXPECT_EQ(0, layer->getFeatureDistlabel("after"));
}

TEST(LayerFeatures, NullAndEmptyGeometriesRegisterNothing) {
    pal::Pal engine;
    pal::Layer* layer = addPointLayer(engine, "a");
    // A null WKT gives a geometry that holds no GEOS object.
    WktGeometry none(static_cast<const char*>(nullptr));
    WktGeometry emptyPoint("POINT EMPTY");
    WktGeometry emptyPolygon("POLYGON EMPTY");

    CollectingDiagnosticSink diagnostics;
    layer->registerFeature("none", &none, 10, 10);
    std::string const err = paltest::textOf(diagnostics);
    // The error text names the rejected id.
    EXPECT_NE(std::string::npos, err.find("none")) << err;
    layer->registerFeature("ep", &emptyPoint, 10, 10);
    layer->registerFeature("epoly", &emptyPolygon, 10, 10);
    EXPECT_EQ(0, layer->getNbFeatures());
    EXPECT_EQ(none.gets, none.releases);
    EXPECT_EQ(emptyPoint.gets, emptyPoint.releases);

    double bbox[4] = {-100, -100, 100, 100};
    // Labelling a layer with nothing registered yields an empty list; the unique_ptr takes
    // ownership of the returned list.
    std::unique_ptr<std::list<pal::Label*>> labels(engine.labeller(1000, bbox, nullptr, false));
    EXPECT_TRUE(labels->empty());
}

TEST(LayerFeatures, UnsupportedGeometryThrowsByValueAndReleasesEverything) {
    pal::Pal engine;
    pal::Layer* layer = addPointLayer(engine, "a");
    WktGeometry collection("GEOMETRYCOLLECTION (POINT (1 1), LINESTRING (0 0, 1 1))");
    // Unlike the pal exceptions, this one is thrown by value, so it is caught by reference.
    try {
        layer->registerFeature("c", &collection, 10, 10);
        FAIL() << "nothing thrown";
    } catch (pal::InternalException::UnknownGeometry const& e) {
        EXPECT_STREQ("Geometry Type is unknow", e.what());
    }
    // The geometry was released even though registration threw.
    EXPECT_EQ(collection.gets, collection.releases);
    // The layer mutex is free again.
    WktGeometry point("POINT (1 1)");
    layer->registerFeature("p", &point, 10, 10);
    EXPECT_EQ(1, layer->getNbFeatures());
}

TEST(PlacedLabel, CornersAndOutOfRangeIndex) {
    double x[4] = {0, 10, 10, 0};
    double y[4] = {0, 0, 5, 5};
    // Corner x and y values follow the arrays: getOrigX is corner 0's x and getY(3) is corner 3's
    // y; indexes outside 0 to 3 give -1.
    pal::Label label(x, y, 0.25, "id", "layer", nullptr);
    EXPECT_DOUBLE_EQ(0, label.getOrigX());
    EXPECT_DOUBLE_EQ(5, label.getY(3));
    EXPECT_DOUBLE_EQ(-1, label.getX(4));
    EXPECT_DOUBLE_EQ(-1, label.getY(7));
    EXPECT_STREQ("id", label.getFeatureId());
    EXPECT_STREQ("layer", label.getLayerName());
}

// With no layers, every per-layer count is -1 and every layer name is null at any index, -1
// included.
TEST(PalStatistics, EmptyStatistics) {
    pal::PalStat stats;
    EXPECT_EQ(0, stats.getNbObjects());
    EXPECT_EQ(0, stats.getNbLabelledObjects());
    EXPECT_EQ(0, stats.getNbLayers());
    EXPECT_EQ(nullptr, stats.getLayerName(0));
    EXPECT_EQ(-1, stats.getLayerNbObjects(0));
    EXPECT_EQ(-1, stats.getLayerNbLabelledObjects(-1));
}

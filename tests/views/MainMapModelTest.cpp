/*
 * Drives MainMapModel over a small opened atlas through its pointer protocols: zoom rectangle, map
 * drag, wheel and click zoom, bookmark drag, quick selection and view selection. The fixture
 * builds a MapModel of year 1300, zoomed well inside the map bounds, and wraps it together with
 * the bookmark store in a MainMapModel. A recorder logs every aspect the main model passes on.
 * Tests compare the rendering context before and after each gesture, the recorded aspects and the
 * diagnostic lines. They also check that misused call sequences write one line and leave the view
 * untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mainmodel/MainMapModel.h"
#include "data/PoliticalData.h"
#include "render/MapModel.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "views/CustomSites.h"
#include "views/Site.h"

namespace {

// Records the aspects a model passes on, and whether a zoom rectangle existed
// when each arrived.
class AspectRecorder : public Observer {
public:
    // The recorder observes the model from construction; main may be null, in which case every
    // rectanglePresent entry is false.
    explicit AspectRecorder(Observable& model, MainMapModel const* main = nullptr) : main(main) { observe(model); }
    void update(Observable*, ChangedAspect const* aspect) override {
        aspects.push_back(aspect);
        // Sampled at notification time, so a test can tell whether the rectangle was already gone
        // when an aspect arrived.
        rectanglePresent.push_back(main && main->zoomRectangle);
    }
    int count(ChangedAspect const& aspect) const {
        int n = 0;
        for (ChangedAspect const* a : aspects) {
            // Aspects are matched by address, so only the very same aspect object counts, not one
            // with equal contents.
            n += a == &aspect;
        }
        return n;
    }
    void clear() {
        aspects.clear();
        rectanglePresent.clear();
    }

    MainMapModel const* main;
    std::vector<ChangedAspect const*> aspects;
    std::vector<bool> rectanglePresent;
};

class MainMapModelTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        map.reset(new MapModel(*atlas->model));
        map->year = 1300;
        map->ctx.setWholeMapView(1000);
        // Well inside the bounds, so that moves and zooms are not clamped.
        map->ctx.setZoomUpp(map->ctx.getCenter(), 2000, true);
        // The bookmark store is a fixture member declared before main, so it outlives the model
        // built on it.
        main.reset(new MainMapModel(*map, sites, false));
        // The recorder gets main's address so it can report whether a zoom rectangle exists at
        // each notification.
        recorder.reset(new AspectRecorder(*main, main.get()));
    }
    void TearDown() override {
        // The recorder observes main and points at it, so it is destroyed first.
        recorder.reset();
        main.reset();
    }
    double upp() const { return map->ctx.upp; }
    int deviceHeight() const { return map->ctx.deviceHeight; }

    CollectingDiagnosticSink diagnostics;
    CustomSites sites;
    std::unique_ptr<MapModel> map;
    std::unique_ptr<MainMapModel> main;
    std::unique_ptr<AspectRecorder> recorder;
};

// One zoom-rectangle gesture: the press point, the pointer positions passed to sizeZoomRectangle,
// and the rectangle expected after the last of them.
struct RectangleCase {
    char const* name;
    PixelVector press;
    std::vector<PixelVector> moves;
    // Expected in pixels from the bottom: x, y from the top converted by the test.
    double x, yFromTop, width, height;
    bool growsRight, growsUp;
};

}  // namespace

TEST_F(MainMapModelTest, ZoomRectangleSpansPressPointAndPointerInEveryDirection) {
    // Worked case: press (100, 100) then pointer (40, 30) gives x 40, width 60 and height 70, with
    // the lower edge 100 pixels from the top. Only the last pointer position counts, as the case
    // that goes back across the press point shows.
    RectangleCase const cases[] = {
        {"right and down", {100, 100}, {{150, 160}}, 100, 160, 50, 60, true, false},
        {"left and up", {100, 100}, {{40, 30}}, 40, 100, 60, 70, false, true},
        {"left and down", {100, 100}, {{40, 160}}, 40, 160, 60, 60, false, false},
        {"back across the press point", {100, 100}, {{40, 160}, {130, 70}}, 100, 100, 30, 30, true, true},
        {"onto the press point", {100, 100}, {{150, 150}, {100, 100}}, 100, 100, 0, 0, false, false},
    };
    for (RectangleCase const& c : cases) {
        main->beginZoomRectangle(c.press);
        for (PixelVector const& p : c.moves) {
            main->sizeZoomRectangle(p);
        }
        ASSERT_TRUE(main->zoomRectangle) << c.name;
        ZoomRectangle const& r = *main->zoomRectangle;
        EXPECT_DOUBLE_EQ(c.x, r.x) << c.name;
        // Rectangle y is measured from the bottom of the device, so the expectation measured from
        // the top is flipped using the device height.
        EXPECT_DOUBLE_EQ(deviceHeight() - c.yFromTop, r.y) << c.name;
        EXPECT_DOUBLE_EQ(c.width, r.width) << c.name;
        EXPECT_DOUBLE_EQ(c.height, r.height) << c.name;
        EXPECT_EQ(c.growsRight, r.growsRight) << c.name;
        EXPECT_EQ(c.growsUp, r.growsUp) << c.name;
        // The count equals the number of moves, so sizeZoomRectangle sends one change per call and
        // beginZoomRectangle sends none of this aspect.
        EXPECT_EQ(int(c.moves.size()), recorder->count(MainMapModel::MAIN_MAP_ZOOM_RECTANGLE_CHANGED)) << c.name;
        // The rectangle is reset by hand because it is never ended here, so the next begin does
        // not hit the unfinished-zoom error.
        main->zoomRectangle.reset();
        recorder->clear();
    }
}

TEST_F(MainMapModelTest, ZoomRectangleZoomsOntoItsAreaWithOneZoomNotification) {
    RenderingContext before = map->ctx;
    main->beginZoomRectangle(PixelVector(100, 100));
    main->sizeZoomRectangle(PixelVector(250, 200));
    // The release point, not the last size, sets the final corner, so the rectangle becomes 200 x
    // 150 pixels from (100, 100).
    EXPECT_TRUE(main->endZoomRectangle(PixelVector(300, 250)));

    EXPECT_FALSE(main->zoomRectangle);
    ASSERT_EQ(1, recorder->count(MapModel::MAP_VIEW_ZOOM_CHANGED));
    for (std::size_t i = 0; i < recorder->aspects.size(); ++i) {
        if (recorder->aspects[i] == &MapModel::MAP_VIEW_ZOOM_CHANGED) {
            EXPECT_FALSE(recorder->rectanglePresent[i]) << "observers see the new zoom without the rectangle";
        }
    }
    // The zoom aspect is the last one sent. The new upp is before.upp × 200 / deviceWidth, because
    // the 200-pixel width comes to fill the device width.
    EXPECT_EQ(&MapModel::MAP_VIEW_ZOOM_CHANGED, recorder->aspects.back());
    // 200 x 150 pixels from (100, H - 250): its centre pixel (200, H - 175) becomes the view centre.
    EXPECT_NEAR(200 * before.upp / before.deviceWidth, map->ctx.upp, 1e-9 * before.upp);
    UnitVector centre = map->ctx.getCenter();
    EXPECT_NEAR(before.x + 200 * before.upp, centre.x, 1e-6);
    EXPECT_NEAR(before.y + (before.deviceHeight - 175) * before.upp, centre.y, 1e-6);
}

TEST_F(MainMapModelTest, SmallZoomRectanglesOnlyZoomWhenWiderOrHigherThanOnePixel) {
    struct Case {
        char const* name;
        std::vector<PixelVector> sizes;
        PixelVector release;
        bool zooms;
    } const cases[] = {
        {"press and release without motion", {}, {400, 300}, false},
        {"one pixel, released far away", {{401, 301}}, {600, 500}, false},
        {"two pixels wide, none high", {{402, 300}}, {402, 300}, true},
        {"two pixels high, none wide", {{400, 302}}, {400, 302}, true},
    };
    // Cases two and three show that the decision follows the rectangle as last sized. A 1 x 1 size
    // gives no zoom even though the release lies 200 pixels away, while a 2 x 0 or 0 x 2 size does
    // zoom.
    for (Case const& c : cases) {
        RenderingContext before = map->ctx;
        main->beginZoomRectangle(PixelVector(400, 300));
        for (PixelVector const& p : c.sizes) {
            main->sizeZoomRectangle(p);
        }
        // Cleared after sizing so that only what endZoomRectangle sends is counted.
        recorder->clear();
        EXPECT_EQ(c.zooms, main->endZoomRectangle(c.release)) << c.name;
        EXPECT_FALSE(main->zoomRectangle) << c.name;
        EXPECT_EQ(c.zooms ? 1 : 0, recorder->count(MapModel::MAP_VIEW_ZOOM_CHANGED)) << c.name;
        if (!c.zooms) {
            // A rejected rectangle sends nothing at all, not even a rectangle change.
            EXPECT_TRUE(recorder->aspects.empty()) << c.name;
            EXPECT_EQ(before.upp, map->ctx.upp) << c.name;
            EXPECT_EQ(before.x, map->ctx.x) << c.name;
        }
        // Restores the view so that each case starts from the same zoom.
        map->ctx = before;
    }
}

TEST_F(MainMapModelTest, MapDragMovesTheMapWithThePointerAndNotifiesItsEndOnce) {
    // The map point under the press pixel is taken before the drag, and it must be under the
    // release pixel after the drag.
    UnitVector grabbed = main->mapPoint(PixelVector(500, 400));
    main->beginMoveDrag(PixelVector(500, 400));
    main->moveDrag(PixelVector(520, 410));
    main->moveDrag(PixelVector(560, 430));
    // During the drag only temporary position changes are sent, one per moveDrag call.
    EXPECT_EQ(2, recorder->count(MainMapModel::MAIN_MAP_TEMPORARY_VIEW_POSITION_CHANGED));
    EXPECT_EQ(0, recorder->count(MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED));
    main->endMoveDrag(PixelVector(600, 450));

    UnitVector under = main->mapPoint(PixelVector(600, 450));
    EXPECT_NEAR(grabbed.x, under.x, 1e-6 * upp());
    EXPECT_NEAR(grabbed.y, under.y, 1e-6 * upp());
    // endMoveDrag adds one more temporary change and the single final one, while the MapModel's
    // own position aspect is not passed on.
    EXPECT_EQ(3, recorder->count(MainMapModel::MAIN_MAP_TEMPORARY_VIEW_POSITION_CHANGED));
    EXPECT_EQ(1, recorder->count(MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED));
    EXPECT_EQ(0, recorder->count(MapModel::MAP_VIEW_POSITION_CHANGED));
    // The anchor is cleared, so a new drag can begin without the unfinished-drag error.
    EXPECT_FALSE(main->dragAnchor);
}

TEST_F(MainMapModelTest, WheelZoomKeepsTheMapPointUnderThePointer) {
    struct Case {
        double level;
        PixelVector pointer;
    } const cases[] = {{0.1, {500, 400}}, {0.3, {200, 150}}, {0.45, {700, 500}}, {0.05, {950, 30}}};
    for (Case const& c : cases) {
        // The map point is taken before the zoom and then compared with the map point under the
        // same pixel after the zoom.
        UnitVector point = main->mapPoint(c.pointer);
        recorder->clear();
        main->setZoomLevel(c.level, point);
        UnitVector under = main->mapPoint(c.pointer);
        EXPECT_NEAR(c.level, map->ctx.getZoomLevel(), 1e-9) << c.level;
        // Within one pixel, give or take rounding.
        EXPECT_LE(std::fabs(under.x - point.x), 1.000001 * upp()) << c.level;
        EXPECT_LE(std::fabs(under.y - point.y), 1.000001 * upp()) << c.level;
        // Shifting the view to keep the point fixed sends no separate position aspect, only the
        // zoom aspect.
        EXPECT_EQ(1, recorder->count(MapModel::MAP_VIEW_ZOOM_CHANGED)) << c.level;
        EXPECT_EQ(0, recorder->count(MapModel::MAP_VIEW_POSITION_CHANGED)) << c.level;
    }
}

TEST_F(MainMapModelTest, ClickZoomsByThreeAroundThePoint) {
    double start = upp();
    UnitVector point = main->mapPoint(PixelVector(450, 350));
    // zoomIn divides upp by three and centres the view on the clicked map point.
    main->zoomIn(PixelVector(450, 350));
    EXPECT_NEAR(start / 3, upp(), 1e-9 * start);
    EXPECT_NEAR(point.x, map->ctx.getCenter().x, 1e-6);
    EXPECT_NEAR(point.y, map->ctx.getCenter().y, 1e-6);
    // zoomOut at a different pixel multiplies upp back by three, so only the scale is compared
    // here.
    main->zoomOut(PixelVector(500, 400));
    EXPECT_NEAR(start, upp(), 1e-9 * start);
    EXPECT_EQ(2, recorder->count(MapModel::MAP_VIEW_ZOOM_CHANGED));
}

TEST_F(MainMapModelTest, MisusedDragProtocolsWriteOneLineAndChangeNothing) {
    // A misuse paired with the exact diagnostic it must write; the lambdas capture nothing, so
    // they convert to plain function pointers.
    struct Case {
        char const* line;
        void (*misuse)(MainMapModel&);
    } const cases[] = {
        {"ERROR: size zoom rectangle with no zoom in progress",
         [](MainMapModel& m) { m.sizeZoomRectangle(PixelVector(1, 1)); }},
        {"ERROR: end zoom rectangle with no zoom in progress",
         [](MainMapModel& m) { EXPECT_FALSE(m.endZoomRectangle(PixelVector(1, 1))); }},
        {"ERROR: new zoom rectangle with unfinished zoom in progress",
         [](MainMapModel& m) {
             m.beginZoomRectangle(PixelVector(1, 1));
             // The second begin writes the error and then starts the rectangle again at the new
             // press point.
             m.beginZoomRectangle(PixelVector(5, 5));
             EXPECT_EQ(5, m.zoomRectangle->x);
             // Cleared so that later cases start with no rectangle in progress.
             m.zoomRectangle.reset();
         }},
        {"ERROR: move drag with no drag in progress", [](MainMapModel& m) { m.moveDrag(PixelVector(1, 1)); }},
        {"ERROR: end move drag with no drag in progress", [](MainMapModel& m) { m.endMoveDrag(PixelVector(1, 1)); }},
        {"ERROR: new move drag with unfinished drag in progress",
         [](MainMapModel& m) {
             m.beginMoveDrag(PixelVector(1, 1));
             m.beginMoveDrag(PixelVector(5, 5));
             // Cleared so that later cases start with no drag in progress.
             m.dragAnchor.reset();
         }},
        {"ERROR: move custom site with no move in progress",
         [](MainMapModel& m) { m.moveCustomSite(PixelVector(1, 1), false); }},
        {"ERROR: end move custom site with no move in progress",
         [](MainMapModel& m) { m.endMoveCustomSite(PixelVector(1, 1)); }},
    };
    for (auto const& c : cases) {
        RenderingContext before = map->ctx;
        diagnostics.clear();
        c.misuse(*main);
        // Each misuse must write exactly this one line and nothing else.
        EXPECT_EQ(std::vector<std::string>{c.line}, diagnostics.lines()) << c.line;
        EXPECT_EQ(before.x, map->ctx.x) << c.line;
        EXPECT_EQ(before.upp, map->ctx.upp) << c.line;
        // forwarding stays on after every misuse, so the model keeps passing aspects on.
        EXPECT_TRUE(main->forwarding) << c.line;
    }
    // The end of a drag is announced even when no drag ran.
    EXPECT_EQ(1, recorder->count(MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED));
}

TEST_F(MainMapModelTest, LabelToolsDoNothingOnTheAutomaticView) {
    // On the automatic view there is no custom label under the pointer, so beginMoveLabel fails,
    // and the move, end and remove calls that follow write no line and send no aspect.
    EXPECT_EQ(nullptr, main->getCustomLabel(PixelVector(500, 400)).first);
    EXPECT_FALSE(main->beginMoveLabel(PixelVector(500, 400)));
    main->moveLabel(PixelVector(510, 400));
    main->endMoveLabel(PixelVector(520, 400));
    main->removeLabel(PixelVector(500, 400));
    EXPECT_TRUE(diagnostics.lines().empty());
    EXPECT_TRUE(recorder->aspects.empty());
    EXPECT_FALSE(main->dragAnchor);
}

TEST_F(MainMapModelTest, BookmarkDragRepaintsAtEachStepAndRelabelsOnceAtTheEnd) {
    // The bookmark is placed at the map point of pixel (300, 300), so the pixel offsets below turn
    // into multiples of upp.
    Site* site = sites.addSite(1300, nullptr, "camp", main->mapPoint(PixelVector(300, 300)), SYMBOL_CIRCLE, true, 10,
                               OrvantisRGBColor(1, 0, 0));
    ASSERT_NE(nullptr, site);
    UnitVector start = site->location;
    // A second recorder on the store itself sees what the store sends even while main holds those
    // aspects back.
    AspectRecorder direct(sites);
    recorder->clear();

    // (303, 298) is a few pixels off the bookmark yet still hits it; (600, 600) is far outside and
    // begins no move.
    EXPECT_EQ(site, main->getCustomSite(PixelVector(303, 298)));
    EXPECT_FALSE(main->beginMoveCustomSite(PixelVector(600, 600)));
    ASSERT_TRUE(main->beginMoveCustomSite(PixelVector(302, 301)));
    main->moveCustomSite(PixelVector(312, 306), false);
    main->moveCustomSite(PixelVector(322, 311), false);
    main->endMoveCustomSite(PixelVector(332, 321));

    // The bookmark moves by the pointer's offset from the press point (302, 301) to (332, 321).
    // That is 30 pixels right and 20 pixels down, or +30 upp in x and −20 upp in y, since map y
    // grows upward.
    EXPECT_NEAR(start.x + 30 * upp(), site->location.x, 1e-6);
    EXPECT_NEAR(start.y - 20 * upp(), site->location.y, 1e-6);
    // One style change comes per step (the two moves and the end), so the map repaints each time.
    EXPECT_EQ(3, recorder->count(MapModel::MAP_STYLE_CHANGED));
    EXPECT_EQ(0, recorder->count(CustomSites::CUSTOM_SITE_CHANGED)) << "the last step is not passed on";
    EXPECT_EQ(1, direct.count(CustomSites::CUSTOM_SITE_CHANGED));
    // Once the drag ends, the moved index is reset and forwarding is restored.
    EXPECT_EQ(-1, main->movedSiteIndex);
    EXPECT_TRUE(main->forwarding);

    // Forwarding is back: the bookmarks' and the map's aspects pass again.
    main->removeCustomSite(PixelVector(332, 321));
    EXPECT_TRUE(sites.yearSites[13].empty());
    // A year change on the map now reaches the recorder as well.
    map->setYear(1400);
    EXPECT_EQ(1, recorder->count(CustomSites::CUSTOM_SITE_REMOVED));
    EXPECT_EQ(1, recorder->count(MapModel::MAP_YEAR_CHANGED));
}

TEST_F(MainMapModelTest, QuickSelectionNotifiesOnlyWhenTheTerritoryChanges) {
    // Two pixels over different territories and one over none, found on a grid.
    PixelVector first(-1, -1), second(-1, -1), outside(-1, -1);
    PoliticalTerritory const* firstTerritory = nullptr;
    for (int y = 20; y < deviceHeight(); y += 20) {
        for (int x = 20; x < map->ctx.deviceWidth; x += 20) {
            UnitVector m = main->mapPoint(PixelVector(x, y));
            PoliticalTerritory const* t = atlas->political->findPoliticalTerritory(1300, m.x, m.y);
            if (!t) {
                outside = outside.x < 0 ? PixelVector(x, y) : outside;
            } else if (!firstTerritory) {
                firstTerritory = t;
                first = PixelVector(x, y);
            } else if (t != firstTerritory && second.x < 0) {
                second = PixelVector(x, y);
            }
        }
    }
    // The atlas must offer both cases, otherwise the steps below would test nothing.
    ASSERT_GE(second.x, 0);
    ASSERT_GE(outside.x, 0);

    struct Step {
        char const* name;
        PixelVector at;
        int notifications;
    } const steps[] = {
        {"onto a territory", first, 1},
        {"same place again", first, 0},
        {"another territory", second, 1},
        {"off every territory", outside, 1},
        {"still off", outside, 0},
    };
    // Steps run in order, so each notification count depends on the selection left by the step
    // before.
    for (Step const& s : steps) {
        recorder->clear();
        main->quickSelectionAt(s.at.x, s.at.y);
        EXPECT_EQ(s.notifications, recorder->count(MainMapModel::MAIN_MAP_QUICK_SELECTION_CHANGED)) << s.name;
    }
    main->quickSelectionAt(first.x, first.y);
    recorder->clear();
    // Only the first end clears a selection; the second finds none and sends nothing.
    main->endQuickSelection();
    main->endQuickSelection();
    EXPECT_EQ(1, recorder->count(MainMapModel::MAIN_MAP_QUICK_SELECTION_CHANGED));
    EXPECT_EQ(nullptr, main->quickSelectionTerritory);
}

TEST_F(MainMapModelTest, SelectingTheViewAlreadyShownChangesNothing) {
    RenderingContext before = map->ctx;
    // Both a null name and a name matching no view leave year, scale and position as they were and
    // send nothing.
    main->selectView(nullptr);
    std::string unknown = "no such view";
    main->selectView(&unknown);
    EXPECT_EQ(1300, map->year);
    EXPECT_EQ(before.upp, map->ctx.upp);
    EXPECT_EQ(before.x, map->ctx.x);
    EXPECT_TRUE(recorder->aspects.empty());
}

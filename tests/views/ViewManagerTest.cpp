/*
 * Tests of the overlay view manager, which gives each registered observer a labelled view for its
 * map configuration and queues the placement of new views on a labelling worker thread. Each test
 * builds a manager over the small atlas, with an event recorder standing in for the notified
 * window. It registers counting or gate observers with map models at chosen zooms, then waits on
 * the recorder for the events the worker posts after placements. Holding the worker in a gate
 * observer's placement lets a test check what is shown, queued or dropped meanwhile. The last two
 * tests drive the manager through the main map model, once with a running worker and once with one
 * that never started.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <geos/geom/Geometry.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/geom/Point.h>

#include "mainmodel/MainMapModel.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "render/MapModel.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/views/WorkerTestSupport.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/GenericView.h"
#include "views/LabelizationThread.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/Site.h"

namespace {

// The manager over the small atlas, its worker's events recorded. Building a
// labelled view measures its names, so the main OpenGL context is current.
class ViewManagerTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        // The display check comes first, so a run without a display skips before opening the atlas
        // or starting a worker.
        SKIP_WITHOUT_DISPLAY();
        REQUIRE_OPENED_ATLAS(*atlas);
        // The tests change year and zoom on this model of their own, never on the atlas's model.
        model.reset(new MapModel(*atlas->model));
        model->year = 1300;
        model->ctx.setWholeMapView(1000);
        // The manager gets the sites and the recorder by reference and pointer, so it must end
        // before they do. Being the last member, and reset in TearDown, it does.
        manager.reset(new OverlayViewManager(*atlas->physical, *atlas->political, sites, &events));
    }
    // Resetting here stops the worker while the sink, the sites and the recorder are still alive.
    void TearDown() override { manager.reset(); }

    // The map zoomed in around the same centre to upp.
    std::unique_ptr<MapModel> closer(double upp) const {
        std::unique_ptr<MapModel> m(new MapModel(*model));
        // A smaller upp is a closer zoom: closer(upp / 2) shows half the width at twice the scale.
        m->ctx.setZoomUpp(model->ctx.getCenter(), upp, true);
        return m;
    }
    // Holds the worker inside the placement of a view of its own.
    void holdWorker(GateObserver& gate) {
        // Three times closer than the test model, the gate's view is a configuration that the
        // tests' own registrations do not reuse. Its placement is therefore queued and runs on the
        // worker.
        manager->registerObserver(&gate, *closer(model->ctx.upp / 3), nullptr);
        // A failed ASSERT here returns only from this helper, and the calling test goes on.
        ASSERT_TRUE(gate.waitUntilHeld());
    }

    // Installed before the worker starts and removed after it ends.
    CollectingDiagnosticSink diagnostics;
    // Bookmark store shared by the manager's views; tests add and change sites in it.
    CustomSites sites;
    // Receives the worker's events in place of a window; waitFor(n) waits until n events have
    // arrived.
    EventRecorder events;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<OverlayViewManager> manager;
};

}  // namespace

TEST_F(ViewManagerTest, ExactMatchIsReusedAndEachPlacedViewQueuesOneEvent) {
    // The first registration queues one placement; the single event tells that it is done.
    CountingObserver a;
    manager->registerObserver(&a, *model, nullptr);
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_TRUE(manager->isCurrentViewLabelized(&a));
    LabelizedView* placed = manager->getBestLabelizedView(&a);
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(1, a.count());

    // The same configuration, for the same and for another observer: labelled at once.
    CountingObserver b;
    // Re-registering the same observer with the same model is an exact match. No placement is
    // queued and the observer is not told again.
    manager->registerObserver(&a, *model, nullptr);
    manager->registerObserver(&b, *model, nullptr);
    EXPECT_TRUE(manager->isCurrentViewLabelized(&a));
    EXPECT_TRUE(manager->isCurrentViewLabelized(&b));
    EXPECT_EQ(placed, manager->getBestLabelizedView(&b));

    // No second event arrives during the wait, and the only one recorded is the overlay update,
    // sent as one command.
    EXPECT_FALSE(events.waitFor(2, 300));
    EXPECT_EQ(std::vector<int>{ORVANTIS_UPDATE_OVERLAY_ID}, events.received());
    EXPECT_EQ(1, events.commandCount());
    EXPECT_TRUE(diagnostics.lines(DiagnosticLevel::Error).empty());

    // No handler, no event; the observers are still told.
    manager->setNotifiedWindow(nullptr);
    manager->registerObserver(&a, *closer(model->ctx.upp / 2), nullptr);
    for (int i = 0; i < 2000 && !manager->isCurrentViewLabelized(&a); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(manager->isCurrentViewLabelized(&a));
    // The observer is still told once more for the new view, while the recorder stays at its
    // single event.
    EXPECT_EQ(2, a.count());
    EXPECT_EQ(1u, events.received().size());
}

// The bookmark dialog changes a bookmark's size on the GUI thread while the
// worker reads it as its label's distance (a ThreadSanitizer build checks the
// accesses; here the placement ends with the bookmark's name).
TEST_F(ViewManagerTest, BookmarkSizeChangedWhileItsViewIsPlaced) {
    // Size 4 bookmark at the centre; its size is read during placement.
    Site* pin = sites.addSite(1300, nullptr, "Pin", model->ctx.getCenter(), SYMBOL_SQUARE, true, 4, BLACK_COLOR);
    CountingObserver a;
    manager->registerObserver(&a, *model, nullptr);
    int changes = 0;
    // waitFor(1, 0) only checks, so the GUI-side loop keeps changing the size (4 to 11, cycling by
    // changes % 8) until the first event is seen. It stops after 200000 changes at most.
    for (; !events.waitFor(1, 0) && changes < 200000; ++changes) {
        sites.modifySite(*pin, "Pin", SYMBOL_SQUARE, 4 + changes % 8, BLACK_COLOR);
    }
    ASSERT_TRUE(events.waitFor(1));
    // At least one change was made before the event was observed.
    EXPECT_GT(changes, 0);
    LabelizedView* placed = manager->getBestLabelizedView(&a);
    ASSERT_NE(nullptr, placed);
    DisplayedName const* name = placed->getDisplayedName(pin->id.c_str());
    ASSERT_NE(nullptr, name);
    // The bookmark's name still gets exactly one position despite the changing distance.
    EXPECT_EQ(1u, name->labelizedPositions.size());
    EXPECT_TRUE(diagnostics.lines(DiagnosticLevel::Error).empty());
}

TEST_F(ViewManagerTest, PreviousViewIsShownUntilTheNewOneIsPlaced) {
    GateObserver gate;
    CountingObserver a;
    manager->registerObserver(&a, *model, nullptr);
    ASSERT_TRUE(events.waitFor(1));
    LabelizedView* shown = manager->getBestLabelizedView(&a);
    ASSERT_NE(nullptr, shown);
    // From here the worker is blocked in the gate's own placement, which is the second event.
    holdWorker(gate);

    // The new configuration, 1.5 times closer, is queued behind the held placement.
    manager->registerObserver(&a, *closer(model->ctx.upp / 1.5), nullptr);
    EXPECT_FALSE(manager->isCurrentViewLabelized(&a));
    // Until it is placed, the observer is still given the view it already had.
    EXPECT_EQ(shown, manager->getBestLabelizedView(&a));

    gate.open();
    // Three events: the first view, the gate's view, and this observer's new view.
    ASSERT_TRUE(events.waitFor(3));
    EXPECT_TRUE(manager->isCurrentViewLabelized(&a));
    EXPECT_NE(shown, manager->getBestLabelizedView(&a));
}

TEST_F(ViewManagerTest, QueuedViewThatNobodyUsesIsDroppedUnplaced) {
    GateObserver gate;
    CountingObserver a;
    holdWorker(gate);
    // The worker is held, so this view only waits in the queue.
    manager->registerObserver(&a, *closer(model->ctx.upp / 1.5), nullptr);
    // Re-registering before the worker is free replaces the queued configuration the observer no
    // longer uses.
    manager->registerObserver(&a, *closer(model->ctx.upp / 2.5), nullptr);
    gate.open();
    // Two events: the gate's view and the 2.5 times closer view. The 1.5 one never gets one.
    ASSERT_TRUE(events.waitFor(2));
    EXPECT_FALSE(events.waitFor(3, 500)) << "the first queued view was placed although nobody used it";
    EXPECT_TRUE(manager->isCurrentViewLabelized(&a));
    // The observer was told once, for the view it still uses.
    EXPECT_EQ(1, a.count());
}

TEST_F(ViewManagerTest, EleventhConfigurationEvictsTheLeastRecentlyUsedView) {
    CountingObserver a;
    // Each zoom 1.25 times the previous one: no configuration matches another exactly.
    std::vector<std::unique_ptr<MapModel>> configurations;
    // Zooms upp / 1.25^k for k = 0..10, from upp down to about upp / 9.3. Each is placed before
    // the next is registered, so event k + 1 belongs to configuration k.
    for (int k = 0; k < 11; ++k) {
        configurations.push_back(closer(model->ctx.upp / std::pow(1.25, k)));
        manager->registerObserver(&a, *configurations.back(), nullptr);
        ASSERT_TRUE(events.waitFor(std::size_t(k) + 1)) << k;
    }
    // Touching the second configuration first makes the first one the least recently used when the
    // eleventh is cached.
    manager->registerObserver(&a, *configurations[1], nullptr);
    EXPECT_TRUE(manager->isCurrentViewLabelized(&a)) << "the second view is still cached";
    manager->registerObserver(&a, *configurations[0], nullptr);
    EXPECT_TRUE(events.waitFor(12)) << "the first view was evicted, so it is placed again";
    // Eleven placements plus the repeated first one. The cached second one told the observer
    // nothing.
    EXPECT_EQ(12, a.count());
}

TEST_F(ViewManagerTest, StoppingFinishesThePlacementInProgressAndDropsTheQueue) {
    GateObserver gate;
    CountingObserver a;
    // The worker is inside the gate's placement; the observer's view below only waits in the
    // queue.
    holdWorker(gate);
    manager->registerObserver(&a, *model, nullptr);
    // The gate is opened from another thread after 300 ms, because stopLabelizationThread on this
    // thread does not return while that placement is in progress.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gate.open();
    });
    manager->stopLabelizationThread();
    opener.join();

    EXPECT_FALSE(manager->isLabelizationRunning());
    EXPECT_TRUE(manager->isCurrentViewLabelized(&gate)) << "the placement in progress is finished";
    EXPECT_FALSE(manager->isCurrentViewLabelized(&a)) << "a queued view was placed after the stop";
    // Only the finished placement sent an event; the queued view was dropped.
    EXPECT_EQ(1u, events.received().size());

    // Registrations still work; nothing is placed any more.
    manager->registerObserver(&a, *closer(model->ctx.upp / 2), nullptr);
    EXPECT_FALSE(events.waitFor(2, 300));
    EXPECT_EQ(0, a.count());
}

TEST_F(ViewManagerTest, EngineFailureStillMarksTheViewLabelledAndTellsEveryone) {
    // Geometry for 1300 is read so that main territories carry their labelling geometries.
    atlas->political->readGeometryDataFromDB(1300, true);
    DefinedEntityTerritory* territory = nullptr;
    // Picks the first entity whose main territory in 1300 is a defined territory with a labelling
    // geometry.
    for (PoliticalEntity const* entity : atlas->political->getEntities()) {
        auto t = dynamic_cast<DefinedEntityTerritory*>(entity->getMainTerritory(1300));
        if (t && t->getLabelingGeometry()) {
            territory = t;
            break;
        }
    }
    ASSERT_NE(nullptr, territory);
    // A geometry collection is no geometry kind the engine can place against.
    std::unique_ptr<geos::geom::Geometry> original = territory->getLabelingGeometry()->clone();
    geos::geom::GeometryFactory const* factory = geos::geom::GeometryFactory::getDefaultInstance();
    std::vector<std::unique_ptr<geos::geom::Geometry>> parts;
    parts.emplace_back(factory->createPoint(geos::geom::Coordinate(model->ctx.getCenter().x, model->ctx.getCenter().y)));
    // A one-point collection at the map centre takes the place of the territory's geometry.
    territory->setLabelingGeometry(factory->createGeometryCollection(std::move(parts)).release());

    CountingObserver a;
    manager->registerObserver(&a, *model, nullptr);
    bool told = events.waitFor(1);
    // Restored before the assertion, so the territory gets its geometry back even when the wait
    // fails.
    territory->setLabelingGeometry(original.release());
    ASSERT_TRUE(told);
    EXPECT_TRUE(manager->isCurrentViewLabelized(&a));
    EXPECT_EQ(1, a.count());
    // One error line is logged for the failed placement, yet the view counts as labelled and the
    // observer is told.
    EXPECT_EQ(1, diagnostics.count("ERROR: label placement failed: "));
}

TEST_F(ViewManagerTest, PrintingNeverGetsACustomViewStillBeingPlaced) {
    GateObserver gate;
    CountingObserver a;
    holdWorker(gate);
    UnitRectangle area(model->ctx.x, model->ctx.y, model->ctx.width, model->ctx.height);
    // The custom view is registered while the worker is held, so its placement waits.
    std::string const* view = manager->createCustomView(1300, "North", area, model->ctx.upp);
    ASSERT_NE(nullptr, view);
    manager->registerObserver(&a, *model, view);
    // While its placement is pending, the custom view is not handed out at all, not even partly
    // labelled.
    EXPECT_EQ(nullptr, manager->getCustomLabelizedView(*model, "North"));
    gate.open();
    // Two events: the gate's view, then the custom view.
    ASSERT_TRUE(events.waitFor(2));
    LabelizedView* placed = manager->getCustomLabelizedView(*model, "North");
    ASSERT_NE(nullptr, placed);
    EXPECT_TRUE(placed->isLabelized());
}

TEST_F(ViewManagerTest, ViewSavedWhileBeingPlacedIsPlacedAgainAndCanBeDeleted) {
    UnitRectangle area(model->ctx.x, model->ctx.y, model->ctx.width, model->ctx.height);
    std::string name = "Loaded";
    // getOrBuildCustomView takes the name by pointer and returns the view it keeps for that name.
    GenericView* view = manager->getOrBuildCustomView(1300, &name, area, model->ctx.upp);
    ASSERT_NE(nullptr, view);
    // What the view-file reader hands over for a view written during its placement.
    LabelizedView* stored = new LabelizedView(*view, *model, view->labels);
    // Marked as being labelled, as a view saved in the middle of its placement would be.
    stored->setLabelizing(true);
    int id = manager->registerAlreadyLabelizedView(*view, stored);
    // The test stores the view under the id the manager returns, as the view-file reader would.
    view->views[id] = stored;

    ASSERT_TRUE(events.waitFor(1)) << "nobody uses it, and it is placed all the same";
    EXPECT_NE(nullptr, manager->getCustomLabelizedView(*model, name));
    // Once placed, the view is not in use and can be deleted.
    EXPECT_TRUE(manager->deleteCustomView(name));
    EXPECT_EQ(nullptr, manager->getCustomView(name));
}

TEST_F(ViewManagerTest, CustomViewNamesRenamesAndRefusedDeletions) {
    UnitRectangle area(model->ctx.x, model->ctx.y, model->ctx.width, model->ctx.height);
    // With no custom view yet, the default title is number 1 plus the year.
    EXPECT_EQ("Custom view 1 in year 1300", manager->getDefaultLabelizedViewTitle(1300));
    std::string const* first = manager->createCustomView(1300, "Custom view 1", area, 2000);
    ASSERT_NE(nullptr, first);
    // A taken name is refused even with another zoom.
    EXPECT_EQ(nullptr, manager->createCustomView(1300, "Custom view 1", area, 3000)) << "name taken";
    ASSERT_NE(nullptr, manager->createCustomView(1400, "Custom view 2", area, 2000));
    // With -1 no year is added, and the number follows the two views that exist.
    EXPECT_EQ("Custom view 3", manager->getDefaultLabelizedViewTitle(-1));
    EXPECT_EQ(1400, manager->getViewYear("Custom view 2"));
    EXPECT_EQ(2000, manager->getCustomViewZoomUpp("Custom view 1"));
    // Unknown names give -1 for the year and null for the area.
    EXPECT_EQ(-1, manager->getViewYear("none"));
    EXPECT_EQ(nullptr, manager->getCustomViewArea("none"));
    EXPECT_EQ(FONT_SIZE_MEDIUM, manager->getCustomViewFontSizeMode("Custom view 1")) << "no labelled view yet";

    struct Rename {
        char const* from;
        char const* to;
        bool done;
    } const renames[] = {
        {"Custom view 1", "Custom view 2", false},
        {"Custom view 1", "Custom view 1", true},
        {"none", "Anything", false},
        {"Custom view 1", "Coast", true},
    };
    for (Rename const& r : renames) {
        EXPECT_EQ(r.done, manager->renameCustomView(r.from, r.to)) << r.from << " -> " << r.to;
    }
    EXPECT_EQ(1, diagnostics.count("Try to rename unexisting custom view: none"));
    // Renaming changes the string in place, so the pointer returned at creation now reads "Coast".
    EXPECT_EQ(first, manager->getCustomView("Coast")) << "a renamed view keeps its identity";
    EXPECT_EQ("Coast", *first);
    EXPECT_EQ(nullptr, manager->getCustomView("Custom view 1"));
    EXPECT_EQ((std::set<std::string>{"Coast", "Custom view 2"}), manager->getExistingViews());

    // A view in use is refused until its observer leaves it.
    CountingObserver a;
    // The view is in use as soon as it is registered, before its placement ends.
    manager->registerObserver(&a, *model, first);
    EXPECT_FALSE(manager->deleteCustomView("Coast"));
    EXPECT_EQ(1, diagnostics.count("Try to delete used custom view: Coast"));
    // Waiting for the placement before unregistering leaves the worker with no queued work on this
    // view.
    ASSERT_TRUE(events.waitFor(1));
    manager->unregisterObserver(&a);
    EXPECT_TRUE(manager->deleteCustomView("Coast"));
    // A second deletion finds nothing to delete.
    EXPECT_FALSE(manager->deleteCustomView("Coast"));
    EXPECT_EQ((std::set<std::string>{"Custom view 2"}), manager->getExistingViews());
}

TEST_F(ViewManagerTest, NewCustomViewIsLabelledWhenCreationReturns) {
    // The fixture's manager ends first, so only the main model's own manager and worker run.
    manager.reset();
    MainMapModel main(*model, sites);
    main.viewManager.setNotifiedWindow(&events);
    main.overlayViewModel.startLabelization();
    main.createNewView("Whole map", nullptr);
    ASSERT_NE(nullptr, main.overlayViewModel.currentView);
    EXPECT_EQ("Whole map", *main.overlayViewModel.currentView);
    // Labelled with no wait: createNewView returns only after the view is placed.
    EXPECT_TRUE(main.viewManager.isCurrentViewLabelized(&main.overlayViewModel));
    EXPECT_NE(nullptr, main.viewManager.getCustomLabelizedView(*model, "Whole map"));
    EXPECT_TRUE(diagnostics.lines(DiagnosticLevel::Error).empty());
    // Stopped before the main model goes out of scope.
    main.viewManager.stopLabelizationThread();
}

TEST_F(ViewManagerTest, WorkerThatNeverStartedPlacesNothingAndNobodyWaits) {
    manager.reset();
    // The false argument leaves the labelling worker unstarted, as the next check confirms.
    MainMapModel main(*model, sites, false);
    main.viewManager.setNotifiedWindow(&events);
    EXPECT_FALSE(main.viewManager.isLabelizationRunning());
    main.overlayViewModel.startLabelization();

    auto start = std::chrono::steady_clock::now();
    main.createNewView("Unlabelled", nullptr);
    // With no worker, view creation must not wait for a placement; it returns within two seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the GUI waited for no worker";
    // Instead, it logs one error line.
    EXPECT_EQ(1, diagnostics.count("ERROR: labelling worker not running"));
    EXPECT_EQ(std::string("Unlabelled"), *main.overlayViewModel.currentView);
    // The new view becomes current but stays unlabelled, and it is never handed out for printing.
    EXPECT_FALSE(main.viewManager.isCurrentViewLabelized(&main.overlayViewModel));
    EXPECT_EQ(nullptr, main.viewManager.getCustomLabelizedView(*model, "Unlabelled"));

    // Deleting the current view goes back to the automatic view first, so it is not in use.
    EXPECT_TRUE(main.overlayViewModel.deleteView("Unlabelled"));
    EXPECT_EQ(nullptr, main.overlayViewModel.currentView);
    // Nothing was placed, so no event was ever sent.
    EXPECT_TRUE(events.received().empty());
}

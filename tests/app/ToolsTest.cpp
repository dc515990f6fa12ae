/*
 * Tests the move pad, zoom slider and minimap tools apart from any window. Each is built over a
 * fresh MapModel with an 800 x 600 device at year 1300. Hit tables map pixels to tool parts.
 * Controller calls play presses, moves and releases and check the CAPTURE, HANDLED, RELEASE and
 * NOT_HANDLED answers, the change in the rendering context and the aspects an AspectRecorder sees.
 * A slider drag works out its level change from the 54-pixel travel of the bar, and the minimap
 * converts between overview pixels and map units through the scale 100 / bounds.width.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/MapMoveGlTool.h"
#include "app/MiniMapGlTool.h"
#include "app/ZoomGlTool.h"
#include "core/Texts.h"
#include "render/GeneralDataRenderer.h"
#include "render/MapModel.h"
#include "tests/app/AspectRecorder.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// The tools as the main map places them, over an 800 x 600 view of the small atlas.
class ToolsTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        model.reset(new MapModel(*atlas->model));
        model->ctx.setWholeMapView(800);
        model->ctx.setDeviceSize(800, 600);
        model->year = 1300;
        // The first vector is the offset from the right and bottom edges: the pad spans x 800 - 60
        // - 100 = 640 to 740, the slider 760 to 790, the centred minimap y 505 to 585.
        moveTool.reset(new MapMoveGlTool(*model, PixelVector(60, 10), PixelVector(100, 100)));
        zoomTool.reset(new ZoomGlTool(*model, PixelVector(10, 10), PixelVector(30, 100)));
        miniMapTool.reset(new MiniMapGlTool(*model, PixelVector(0, 15), PixelVector(100, 80), renderer, 2));
    }
    // Changes only the level and keeps the current centre.
    void zoomToLevel(double level) { model->ctx.setZoomLevel(level, model->ctx.getCenter()); }

    // The minimap does not draw with it.
    GeneralDataRenderer renderer{nullptr, nullptr, nullptr};
    std::unique_ptr<MapModel> model;
    std::unique_ptr<MapMoveGlTool> moveTool;
    std::unique_ptr<ZoomGlTool> zoomTool;
    std::unique_ptr<MiniMapGlTool> miniMapTool;
};

TEST_F(ToolsTest, MovePadHitTable) {
    struct Case {
        int x, y, arrow;
    };
    // The pad spans x 640 to 740 and y 10 to 110; cells are 33.3 pixels.
    for (Case c : {Case{690, 50, MapMoveGlTool::NONE}, Case{690, 90, MapMoveGlTool::DOWN},
                   Case{690, 80, MapMoveGlTool::NONE}, Case{658, 60, MapMoveGlTool::LEFT},
                   Case{690, 30, MapMoveGlTool::UP}, Case{722, 60, MapMoveGlTool::RIGHT},
                   Case{650, 20, MapMoveGlTool::NONE}, Case{640, 60, MapMoveGlTool::NONE},
                   Case{690, 110, MapMoveGlTool::NONE}, Case{744, 60, MapMoveGlTool::NONE}}) {
        // Ten cases: the centre cell, the corner cell, the pad's edges and a point past it give
        // NONE, as does 690, 80, which lies in the lower cell but off the arrow.
        EXPECT_EQ(moveTool->hit(c.x, c.y), c.arrow) << c.x << ", " << c.y;
    }
    MapGlToolController& pad = *moveTool->getController();
    EXPECT_EQ(pad.getToolTipText(690, 30), MOVE_UPWARD_TOOLTIP_TEXT);
    EXPECT_EQ(pad.getToolTipText(690, 50), "");
    // A move over an arrow is handled, a move over the centre is not.
    EXPECT_EQ(pad.mouseMove(690, 90, false), MapGlToolController::HANDLED);
    EXPECT_EQ(pad.mouseMove(690, 50, false), MapGlToolController::NOT_HANDLED);
}

TEST_F(ToolsTest, MovePadPansThirtyPixelsPerPressAndNotifiesOnce) {
    zoomToLevel(0.5);
    MapGlToolController& pad = *moveTool->getController();
    struct Case {
        int x, y;
        double dx, dy;  // pixels the view moves
    };
    // Down and left move the view by -30 pixels, up and right by +30, each with exactly one aspect
    // and nothing else.
    for (Case c : {Case{690, 90, 0, -30}, Case{658, 60, -30, 0}, Case{690, 30, 0, 30}, Case{722, 60, 30, 0}}) {
        AspectRecorder recorder(*model);
        double x = model->ctx.x;
        double y = model->ctx.y;
        EXPECT_EQ(pad.mouseLeftDown(c.x, c.y, true), MapGlToolController::HANDLED);
        EXPECT_NEAR((model->ctx.x - x) / model->ctx.upp, c.dx, 1e-6);
        EXPECT_NEAR((model->ctx.y - y) / model->ctx.upp, c.dy, 1e-6);
        EXPECT_EQ(recorder.count(MapModel::MAP_VIEW_POSITION_CHANGED), 1);
        EXPECT_EQ(recorder.seen.size(), 1u);
    }
    AspectRecorder recorder(*model);
    // A press on the centre and a double click even on an arrow are both refused, and no aspect is
    // sent.
    EXPECT_EQ(pad.mouseLeftDown(690, 50, false), MapGlToolController::NOT_HANDLED);
    EXPECT_EQ(pad.mouseLeftDClick(690, 90, false), MapGlToolController::NOT_HANDLED);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(ToolsTest, ZoomSliderHitTable) {
    // The tool spans x 760 to 790; the bar runs from y 30 to 90, its track from
    // x 766 to 784; minus centred at y 18, plus at y 102.
    struct Case {
        double level;
        int x, y, part;
    };
    // Knob centre is 90 - (0.9 x level x 60 + 3): 87 at level 0 and 33 at level 1. The knob is
    // wider than the track, so x 762 hits the knob but misses the bar.
    for (Case c : {Case{0.0, 775, 87, ZoomGlTool::KNOB}, Case{0.0, 775, 50, ZoomGlTool::BAR},
                   Case{0.0, 762, 50, ZoomGlTool::NOTHING}, Case{0.0, 762, 87, ZoomGlTool::KNOB},
                   Case{0.0, 775, 18, ZoomGlTool::MINUS}, Case{0.0, 775, 102, ZoomGlTool::PLUS},
                   Case{0.0, 783, 102, ZoomGlTool::NOTHING}, Case{0.0, 700, 50, ZoomGlTool::NOTHING},
                   Case{1.0, 775, 33, ZoomGlTool::KNOB}, Case{1.0, 775, 87, ZoomGlTool::BAR}}) {
        zoomToLevel(c.level);
        EXPECT_EQ(zoomTool->hit(c.x, c.y), c.part) << c.level << ": " << c.x << ", " << c.y;
    }
    MapGlToolController& slider = *zoomTool->getController();
    EXPECT_EQ(slider.getToolTipText(775, 102), ZOOM_PLUS_TOOLTIP_TEXT);
    EXPECT_EQ(slider.getToolTipText(775, 18), ZOOM_MINUS_TOOLTIP_TEXT);
    EXPECT_EQ(slider.getToolTipText(700, 50), "");
}

TEST_F(ToolsTest, ZoomSliderButtonsBarAndKnob) {
    MapGlToolController& slider = *zoomTool->getController();
    zoomToLevel(0.5);
    double level = model->ctx.getZoomLevel();
    struct Case {
        char const* what;
        int pressX, pressY, releaseX, releaseY;
        bool control;
        double change;  // of the zoom level
        bool notified;
    };
    // Knob centre at level 0.5: y 90 - (0.9 * 0.5 * 60 + 3) = 60.
    for (Case c : {Case{"plus released on the bar", 775, 102, 775, 50, false, 0.0, false},
                   Case{"plus", 775, 102, 775, 102, false, -0.05, true},
                   Case{"minus", 775, 18, 775, 18, false, 0.05, true},
                   Case{"knob clicked", 775, 60, 775, 60, false, 0.0, true},
                   Case{"bar above the knob", 775, 45, 775, 45, false, 15.0 / 54, true}}) {
        zoomToLevel(level);
        double before = model->ctx.getZoomLevel();
        AspectRecorder recorder(*model);
        EXPECT_EQ(slider.mouseLeftDown(c.pressX, c.pressY, c.control), MapGlToolController::CAPTURE) << c.what;
        EXPECT_EQ(slider.mouseUp(c.releaseX, c.releaseY, false), MapGlToolController::RELEASE) << c.what;
        EXPECT_NEAR(model->ctx.getZoomLevel() - before, c.change, 0.01) << c.what;
        EXPECT_EQ(recorder.count(MapModel::MAP_VIEW_ZOOM_CHANGED) > 0, c.notified) << c.what;
        // Nothing pressed any more: a release is not the slider's.
        EXPECT_EQ(slider.mouseUp(c.releaseX, c.releaseY, false), MapGlToolController::NOT_HANDLED) << c.what;
    }
    // With control held, the plus button is left to the map.
    EXPECT_EQ(slider.mouseLeftDown(775, 102, true), MapGlToolController::NOT_HANDLED);
}

TEST_F(ToolsTest, ZoomSliderKnobDragFollowsThePointer) {
    MapGlToolController& slider = *zoomTool->getController();
    zoomToLevel(0.5);
    double before = model->ctx.getZoomLevel();
    ASSERT_EQ(slider.mouseLeftDown(775, 60, false), MapGlToolController::CAPTURE);
    EXPECT_EQ(slider.mouseMove(775, 51, false), MapGlToolController::HANDLED);
    // From 60 to 42 is 18 pixels up, so 18 / 54 of the range.
    EXPECT_EQ(slider.mouseUp(775, 42, false), MapGlToolController::RELEASE);
    // 0.9 x 60 pixels up is the whole range.
    EXPECT_NEAR(model->ctx.getZoomLevel() - before, 18.0 / 54, 0.01);
    // endMoveDrag and moveDrag with no drag running each log one error line, in call order.
    CollectingDiagnosticSink sink;
    zoomTool->endMoveDrag(nullptr);
    zoomTool->moveDrag(PixelVector(1, 1));
    EXPECT_EQ(sink.lines(), (std::vector<std::string>{"ERROR: end move drag with no drag in progress",
                                                      "ERROR: move drag with no drag in progress"}));
}

TEST_F(ToolsTest, MinimapHitTableAtTheEndsOfTime) {
    // The overview spans x 350 to 450 and y 505 to 585; clickable neighbours
    // have its size, 10 pixels apart.
    zoomToLevel(0.5);
    struct Case {
        int year, x, y, part;
    };
    // Codes 20 and 21 are the first and second later neighbours, 10 and 11 the earlier ones. Year
    // 0 has no earlier century, 2000 no later one, and 1900 only one later.
    for (Case c : {Case{0, 500, 550, 20}, Case{0, 600, 550, 21}, Case{0, 290, 550, 0}, Case{0, 180, 550, 0},
                   Case{2000, 500, 550, 0}, Case{2000, 290, 550, 10}, Case{2000, 180, 550, 11},
                   Case{1900, 500, 550, 20}, Case{1900, 600, 550, 0}, Case{1900, 180, 550, 11},
                   // beside and above the smaller drawn image, inside its clickable box
                   Case{0, 555, 550, 20}, Case{0, 500, 510, 20}, Case{0, 455, 550, 0}, Case{0, 500, 590, 0},
                   Case{1300, 352, 507, 1}, Case{1300, 450, 550, 0}}) {
        model->year = c.year;
        EXPECT_EQ(miniMapTool->hit(c.x, c.y), c.part) << c.year << ": " << c.x << ", " << c.y;
    }
    // The view rectangle is the whole overview once the whole map is shown.
    model->ctx.setWholeMapView(800);
    model->ctx.setDeviceSize(800, 600);
    EXPECT_EQ(miniMapTool->hit(400, 545), MiniMapGlTool::VIEW_RECTANGLE);
}

TEST_F(ToolsTest, MinimapNeighbourClicksAndOverviewCentring) {
    zoomToLevel(0.5);
    MapGlToolController& minimap = *miniMapTool->getController();
    struct Case {
        char const* what;
        int year, pressX, pressY, releaseX, releaseY;
        bool control;
        int result, year2;
    };
    // A release a pixel off still counts. A release outside or on the other neighbour is answered
    // but keeps the year, and at 2000 there is no later century to press.
    for (Case c : {Case{"next century", 1300, 500, 550, 500, 550, false, MapGlToolController::RELEASE, 1400},
                   Case{"two back", 1300, 180, 550, 181, 551, true, MapGlToolController::RELEASE, 1100},
                   Case{"released outside", 1300, 500, 550, 500, 400, false, MapGlToolController::RELEASE, 1300},
                   Case{"released on the other neighbour", 1300, 500, 550, 600, 550, false,
                        MapGlToolController::RELEASE, 1300},
                   Case{"no later century", 2000, 500, 550, 500, 550, false, MapGlToolController::NOT_HANDLED, 2000}}) {
        model->year = c.year;
        int pressed = minimap.mouseLeftDown(c.pressX, c.pressY, c.control);
        EXPECT_EQ(pressed, c.result == MapGlToolController::RELEASE ? MapGlToolController::CAPTURE
                                                                   : MapGlToolController::NOT_HANDLED)
            << c.what;
        EXPECT_EQ(minimap.mouseUp(c.releaseX, c.releaseY, false), c.result) << c.what;
        EXPECT_EQ(model->year, c.year2) << c.what;
    }
    // A click on the overview centres the view on the map point under it.
    model->year = 1300;
    RenderingContext& ctx = model->ctx;
    ASSERT_EQ(minimap.mouseLeftDown(400, 545, false), MapGlToolController::CAPTURE);
    EXPECT_EQ(minimap.mouseUp(400, 545, false), MapGlToolController::RELEASE);
    // 400, 545 lies 50 pixels from the overview's left edge at 350 and 40 pixels above its bottom
    // at 585, so each offset divided by scale is added to the bounds' origin.
    double scale = 100.0 / ctx.bounds.width;
    EXPECT_NEAR(ctx.getCenter().x, 50 / scale + ctx.bounds.x, ctx.upp);
    EXPECT_NEAR(ctx.getCenter().y, 40 / scale + ctx.bounds.y, ctx.upp);
    // With the control key the overview is left to the map.
    EXPECT_EQ(minimap.mouseLeftDown(420, 530, true), MapGlToolController::NOT_HANDLED);
}

TEST_F(ToolsTest, MinimapViewRectangleDrag) {
    zoomToLevel(0.3);
    RenderingContext& ctx = model->ctx;
    ctx.center(UnitVector(ctx.bounds.x + ctx.bounds.width / 2, ctx.bounds.y + ctx.bounds.height / 2));
    double scale = 100.0 / ctx.bounds.width;
    // Converts the view centre to overview pixels; y counts up from the overview's bottom at 600 -
    // 15 = 585.
    int cx = int(350 + (ctx.getCenter().x - ctx.bounds.x) * scale);
    int cy = int(600 - 15 - (ctx.getCenter().y - ctx.bounds.y) * scale);
    ASSERT_EQ(miniMapTool->hit(cx, cy), MiniMapGlTool::VIEW_RECTANGLE);
    MapGlToolController& minimap = *miniMapTool->getController();
    double x = ctx.x;
    double y = ctx.y;
    ASSERT_EQ(minimap.mouseLeftDown(cx, cy, false), MapGlToolController::CAPTURE);
    EXPECT_EQ(minimap.mouseMove(cx + 5, cy, false), MapGlToolController::HANDLED);
    // Outside the overview the drag waits for the pointer to come back.
    EXPECT_EQ(minimap.mouseMove(cx, 100, false), MapGlToolController::NOT_HANDLED);
    EXPECT_EQ(minimap.mouseUp(cx + 5, cy - 4, false), MapGlToolController::RELEASE);
    // Five and four overview pixels, in map units at the overview's scale.
    EXPECT_NEAR(ctx.x - x, 5 / scale, ctx.upp);
    EXPECT_NEAR(ctx.y - y, 4 / scale, ctx.upp);
    // The release ended the drag.
    EXPECT_FALSE(miniMapTool->isDragging());
}

}  // namespace

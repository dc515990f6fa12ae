/*
 * Drives the main map window with simulated pointer and key input. It checks the view's rendering
 * context, the mouse tool's state and the aspects the models notify. Each test starts from the
 * fixture's 800 x 600 view at year 1300 and either goes through the toolkit's simulator, pumping
 * the event loop, or calls the view's controller directly where exact ordering matters. An
 * AspectRecorder attached before an action counts notifications, so a test can tell a drag's
 * temporary position changes from its one final change. The last two tests wait for labelling and
 * compare screenshots with reference images.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <wx/event.h>

#include "mainmodel/MainMapModel.h"
#include "data/PoliticalData.h"
#include "dialogs/CursorManager.h"
#include "tests/app/AspectRecorder.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/ReferenceImage.h"
#include "views/LabelizationThread.h"
#include "views/OverlayViewModel.h"

namespace {

// Palette icons: 30 pixels wide from x 20, 37 pixels apart, y 20 to 50.
int iconX(int tool) {
    // The tool is the palette index and the result is the icon's horizontal centre: for tool 3, 20
    // + 111 + 15 = 146.
    return 20 + tool * 37 + 15;
}
// Halfway between 20 and 50, the vertical centre of every icon.
const int ICON_Y = 35;

// The hand tool is the starting tool. During the drag only temporary position aspects may fire,
// and a single final main-map position change must come last.
TEST_F(MapWindowTest, HandDragMovesTheMapByThePointerDistanceAndNotifiesOnceAtTheEnd) {
    ASSERT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::HAND);
    AspectRecorder recorder(view->mainMapModel);
    UnitVector grabbed = mapPoint(400, 300);
    drag(400, 300, 300, 250);
    // The point grabbed is under the pointer where it was let go.
    UnitVector under = mapPoint(300, 250);
    // One map unit per pixel (upp) of slack lets the grabbed point land on a neighbouring pixel
    // after rounding.
    EXPECT_NEAR(under.x, grabbed.x, model->ctx.upp);
    EXPECT_NEAR(under.y, grabbed.y, model->ctx.upp);
    EXPECT_EQ(recorder.count(MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED), 1);
    EXPECT_EQ(recorder.seen.back(), &MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED);
    EXPECT_GE(recorder.count(MainMapModel::MAIN_MAP_TEMPORARY_VIEW_POSITION_CHANGED), 1);
    // The recorder sits on the main map model, and a hand drag must not send the plain map model's
    // position aspect there.
    EXPECT_EQ(recorder.count(MapModel::MAP_VIEW_POSITION_CHANGED), 0);
    EXPECT_EQ(view->mouseTool.state, MainMapMouseControllerTool::IDLE);
    // The drag must give back the mouse capture it took at the press.
    EXPECT_FALSE(view->HasCapture());
}

// Covers the four zoom gestures in turn, each measured against the upp left by the previous one.
TEST_F(MapWindowTest, ZoomToolClickDoubleClickRightClickAndRectangle) {
    click(iconX(MainMapMouseControllerTool::ZOOM), ICON_Y);
    ASSERT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::ZOOM);
    RenderingContext& ctx = model->ctx;

    double upp = ctx.upp;
    double x = ctx.x;
    // A press and release at the same pixel, with no drag between them, leaves both scale and
    // position unchanged.
    click(400, 300);
    EXPECT_EQ(ctx.upp, upp) << "a click without motion changes nothing";
    EXPECT_EQ(ctx.x, x);

    // The real sequence: down, up, double click, up.
    UnitVector point = mapPoint(350, 280);
    // A double click divides upp by three and centres the view on the clicked point.
    doubleClick(350, 280);
    EXPECT_NEAR(ctx.upp, upp / 3, 1e-6 * upp);
    EXPECT_NEAR(ctx.getCenter().x, point.x, ctx.upp);
    EXPECT_NEAR(ctx.getCenter().y, point.y, ctx.upp);

    upp = ctx.upp;
    // A right click multiplies upp by three wherever it lands.
    rightClick(400, 300);
    EXPECT_NEAR(ctx.upp, upp * 3, 1e-6 * upp);

    // A rectangle 200 pixels wide shows its width across the window.
    upp = ctx.upp;
    UnitVector centre = mapPoint(400, 300);
    // A 200 x 100 rectangle centred on the window's middle: 200 / 800 gives a quarter of the old
    // upp, and the centre stays within two pixels.
    drag(300, 250, 500, 350);
    EXPECT_NEAR(ctx.upp, upp * 200 / WIDTH, 0.01 * upp);
    EXPECT_NEAR(ctx.getCenter().x, centre.x, 2 * upp);
    EXPECT_NEAR(ctx.getCenter().y, centre.y, 2 * upp);
    // The rectangle drawn during the drag is dropped on release.
    EXPECT_EQ(view->mainMapModel.zoomRectangle, nullptr);
    EXPECT_EQ(view->mouseTool.state, MainMapMouseControllerTool::IDLE);
}

TEST_F(MapWindowTest, ATallZoomRectangleKeepsTheChosenAreaInView) {
    click(iconX(MainMapMouseControllerTool::ZOOM), ICON_Y);
    RenderingContext& ctx = model->ctx;
    double upp = ctx.upp;
    UnitVector top = mapPoint(400, 150);
    UnitVector bottom = mapPoint(400, 450);
    drag(390, 150, 410, 450);
    // 300 pixels high in a 800 x 600 window: the new view is 400 old pixels wide.
    EXPECT_NEAR(ctx.upp, upp * 400 / WIDTH, 0.02 * upp);
    // The view's upper edge y + height must still reach the top point, and its lower edge y the
    // bottom point, within one old pixel.
    EXPECT_GE(ctx.y + ctx.height, top.y - upp);
    EXPECT_LE(ctx.y, bottom.y + upp);
}

// Each case is a rotation and delta as the toolkit reports them, with the expected change in zoom
// level.
TEST_F(MapWindowTest, WheelNotchZoomsOneSliderStepAroundThePointer) {
    RenderingContext& ctx = model->ctx;
    struct Case {
        int rotation, delta;
        double change;
    };
    // -120 over 120 is one notch (+0.05), +120 the reverse, -240 two notches (+0.1); a zero delta
    // must change nothing.
    for (Case c : {Case{-120, 120, 0.05}, Case{120, 120, -0.05}, Case{-240, 120, 0.1}, Case{-120, 0, 0.0}}) {
        AspectRecorder recorder(view->mainMapModel);
        double level = ctx.getZoomLevel();
        UnitVector point = mapPoint(250, 200);
        wheel(250, 200, c.rotation, c.delta);
        EXPECT_NEAR(ctx.getZoomLevel() - level, c.change, 0.002) << c.rotation << " / " << c.delta;
        UnitVector under = mapPoint(250, 200);
        // The map point under the pointer stays under it; 1.001 pixels allows for rounding at the
        // new scale.
        EXPECT_NEAR(under.x, point.x, 1.001 * ctx.upp) << c.rotation;
        EXPECT_NEAR(under.y, point.y, 1.001 * ctx.upp) << c.rotation;
        // Exactly one zoom aspect for a change, none when nothing changed.
        EXPECT_EQ(recorder.count(MapModel::MAP_VIEW_ZOOM_CHANGED), c.change != 0.0 ? 1 : 0) << c.rotation;
    }
}

TEST_F(MapWindowTest, Resting13SecondsSelectsTheTerritoryAndAMoveBefore12DoesNot) {
    // A pixel over a territory of the century.
    int px = -1;
    int py = -1;
    PoliticalTerritory const* territory = nullptr;
    // Scans a grid every 25 pixels across the window's middle for a pixel over a territory of the
    // model's year.
    for (int y = 150; y < 500 && !territory; y += 25) {
        for (int x = 200; x < 600 && !territory; x += 25) {
            UnitVector m = mapPoint(x, y);
            if ((territory = atlas->political->findPoliticalTerritory(model->year, m.x, m.y))) {
                px = x;
                py = y;
            }
        }
    }
    ASSERT_NE(territory, nullptr);

    // Two rests of 0.8 s split by a 3-pixel move: neither reaches the 1.2 s the selection needs.
    moveTo(px, py);
    pump(800);
    moveTo(px + 3, py);
    pump(800);
    EXPECT_EQ(view->mainMapModel.quickSelectionTerritory, nullptr) << "the mouse never rested 1.2 s";

    // 500 ms more makes 1.3 s at the moved pixel, so the territory under that pixel is chosen.
    pump(500);
    EXPECT_EQ(view->mainMapModel.quickSelectionTerritory,
              atlas->political->findPoliticalTerritory(model->year, mapPoint(px + 3, py).x, mapPoint(px + 3, py).y));

    // Any pointer event, even one back to the first pixel, clears the selection at once, with no
    // pumping.
    moveTo(px, py);
    EXPECT_EQ(view->mainMapModel.quickSelectionTerritory, nullptr) << "any mouse event clears it";
}

TEST_F(MapWindowTest, TheQuickSelectionIsForgottenWhenItsLabelledViewMayGo) {
    moveAway();
    // Never drawn: the pointer is outside the window.
    Label const* stale = reinterpret_cast<Label const*>(&sites);
    // Sets both the label and the territory parts of the quick selection; every case below must
    // clear both.
    auto select = [this, stale] {
        view->mainMapModel.quickSelectionLabel = LabelCustomPositionDescriptor(stale, 0);
        view->mainMapModel.quickSelectionTerritory = atlas->political->findPoliticalTerritory(
            model->year, model->ctx.getCenter().x, model->ctx.getCenter().y);
    };
    struct Case {
        char const* what;
        std::function<void()> change;
    };
    // Four ways the labelled view may be replaced: an overlay update command, a new century, a
    // wheel zoom and an overlay view change.
    for (Case const& c : {Case{"labels placed anew",
                               [this] {
                                   // ProcessEvent handles the command synchronously, so the check
                                   // right after it needs no pumping.
                                   wxCommandEvent done(wxEVT_MENU, ORVANTIS_UPDATE_OVERLAY_ID);
                                   view->GetEventHandler()->ProcessEvent(done);
                               }},
                          Case{"century changed", [this] { model->setYear(1400); }},
                          Case{"view zoomed", [this] { wheel(300, 300, -120, 120); }},
                          Case{"labelled view changed",
                               [this] { view->mainMapModel.notify(&OverlayViewModel::OVERLAY_VIEW_CHANGED); }}}) {
        select();
        c.change();
        EXPECT_EQ(view->mainMapModel.quickSelectionLabel.first, nullptr) << c.what;
        EXPECT_EQ(view->mainMapModel.quickSelectionTerritory, nullptr) << c.what;
    }
}

TEST_F(MapWindowTest, PaletteChoosesToolsAndTheirCursors) {
    CursorManager* cursors = CursorManager::getCursorManager();
    struct Case {
        int tool;
        OrvantisCursor cursor;
    };
    for (Case c : {Case{MainMapMouseControllerTool::INFORMATION, CURSOR_SELECT},
                   Case{MainMapMouseControllerTool::ZOOM, CURSOR_ZOOM}, Case{MainMapMouseControllerTool::PIN, CURSOR_PIN},
                   Case{MainMapMouseControllerTool::HAND, CURSOR_MOVE}}) {
        AspectRecorder recorder(view->mainMapModel);
        click(iconX(c.tool), ICON_Y);
        EXPECT_EQ(view->mouseTool.currentTool, c.tool);
        EXPECT_EQ(recorder.count(MainMapModel::MAIN_MAP_GL_TOOL_CHANGED), 1);
        // Just after the click the pointer is still over the palette, which shows the default
        // cursor; over the map it shows the tool's own.
        EXPECT_TRUE(view->GetCursor().IsSameAs(*cursors->cursors[CURSOR_DEFAULT])) << "over the palette";
        moveTo(400, 300);
        EXPECT_TRUE(view->GetCursor().IsSameAs(*cursors->cursors[c.cursor])) << c.tool;
    }
    // Without a custom view the label icon is not offered: with the hand tool a
    // press on it starts a drag of the map.
    EXPECT_EQ(view->mouseTool.hit(iconX(MainMapMouseControllerTool::LABEL), ICON_Y, false), -1);
    EXPECT_EQ(view->mouseTool.hit(iconX(MainMapMouseControllerTool::LABEL), ICON_Y, true),
              int(MainMapMouseControllerTool::LABEL));
    double x = model->ctx.x;
    // The press lands on the hidden icon and so starts a hand drag: 40 pixels right moves the
    // view's x back by 40 pixels of map units.
    drag(iconX(MainMapMouseControllerTool::LABEL), ICON_Y, iconX(MainMapMouseControllerTool::LABEL) + 40, ICON_Y);
    EXPECT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::HAND);
    EXPECT_NEAR(model->ctx.x, x - 40 * model->ctx.upp, model->ctx.upp);
    // The label tool falls back to the information tool outside custom views.
    view->mouseTool.currentTool = MainMapMouseControllerTool::LABEL;
    model->notify(&MapModel::MAP_STYLE_CHANGED);
    EXPECT_EQ(view->mouseTool.currentTool, MainMapMouseControllerTool::INFORMATION);
}

TEST_F(MapWindowTest, MovePadSliderAndMinimapAnswerBeforeTheMap) {
    RenderingContext& ctx = model->ctx;
    AspectRecorder recorder(*model);
    double y = ctx.y;
    click(690, 90);  // the move pad's down arrow
    // One press on the pad pans by 30 pixels, so y drops by 30 times upp.
    EXPECT_NEAR(ctx.y, y - 30 * ctx.upp, 1e-6 * ctx.upp);

    double level = ctx.getZoomLevel();
    // The plus button lowers the zoom level by one slider step of 0.05.
    click(775, 102);  // the slider's plus button
    EXPECT_NEAR(ctx.getZoomLevel(), level - 0.05, 0.002);

    click(500, 550);  // the minimap's next century
    EXPECT_EQ(model->year, 1400);
    // A press on the next-century neighbour released 150 pixels above it leaves the year alone,
    // but still ends the capture and the drag state.
    drag(500, 550, 500, 400);  // released outside: nothing
    EXPECT_EQ(model->year, 1400);
    EXPECT_FALSE(view->HasCapture());
    EXPECT_EQ(view->mouseTool.state, MainMapMouseControllerTool::IDLE);
}

TEST_F(MapWindowTest, ADragWhoseReleaseIsLostEnds) {
    AspectRecorder recorder(view->mainMapModel);
    moveTo(400, 300);
    simulator.MouseDown();
    pump(30);
    moveTo(380, 300);
    ASSERT_EQ(view->mouseTool.state, MainMapMouseControllerTool::MAP_DRAG);
    ASSERT_TRUE(view->HasCapture());
    // A capture-lost event in the middle of a drag ends it like a release, with one final position
    // aspect.
    wxMouseCaptureLostEvent lost(view->GetId());
    lost.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(view->mouseTool.state, MainMapMouseControllerTool::IDLE);
    EXPECT_EQ(recorder.count(MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED), 1);
    // The simulated button is still down; releasing it keeps the toolkit's state in step for what
    // follows.
    simulator.MouseUp();
    pump(30);

    // A press during a drag ends the old drag first.
    recorder.clear();
    // Direct controller calls. The second press first ends the running drag (one aspect) and then
    // starts a new one, which the release ends with the second aspect.
    EXPECT_EQ(view->controller.mouseLeftDown(400, 300, false), MapGlToolController::CAPTURE);
    EXPECT_EQ(view->controller.mouseLeftDown(420, 300, false), MapGlToolController::CAPTURE);
    EXPECT_EQ(recorder.count(MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED), 1);
    EXPECT_EQ(view->controller.mouseUp(420, 300, false), MapGlToolController::RELEASE);
    EXPECT_EQ(recorder.count(MainMapModel::MAIN_MAP_VIEW_POSITION_CHANGED), 2);
}

TEST_F(MapWindowTest, KeysReachTheCanvasAfterItIsShown) {
    // No click: the canvas took the focus when it was shown.
    moveTo(400, 300);
    bool mountains = model->layerFlags[LAYER_MOUNTAINS_CONTOUR_500];
    double x = model->ctx.x;
    // 'M' toggles the 500 contour layer; a second 'M' toggles it back, and the left arrow pans 30
    // pixels left.
    simulator.Char('M');
    pump(50);
    EXPECT_NE(model->layerFlags[LAYER_MOUNTAINS_CONTOUR_500], mountains);
    simulator.Char('M');
    simulator.Char(WXK_LEFT);
    pump(50);
    EXPECT_EQ(model->layerFlags[LAYER_MOUNTAINS_CONTOUR_500], mountains);
    EXPECT_NEAR(model->ctx.x, x - 30 * model->ctx.upp, 1e-6 * model->ctx.upp);

    // Taken back by a left press on the map.
    field->SetFocus();
    pump(50);
    click(iconX(MainMapMouseControllerTool::INFORMATION), ICON_Y);
    click(400, 300);
    simulator.Char('R');
    pump(50);
    EXPECT_NE(model->layerFlags[LAYER_BIG_RIVERS], INITIAL_LAYER_VISIBILITY[LAYER_BIG_RIVERS]);
}

TEST_F(MapWindowTest, LabelsAppearAfterTheLabellingIsDone) {
    // Labelling can take a while, so this waits up to 20 s. Moving the pointer away keeps any
    // quick selection out of the screenshot.
    ASSERT_TRUE(pumpUntil([this] { return labelsShown(); }, 20000)) << "no labels after the first paint";
    moveAway();
    expectMatchesReference(screenshot(), "TAMBERIN_REFERENCE_DIR", "window-1300-labelled.png");
}

TEST_F(MapWindowTest, ToolsAndZoomRectangleAsDrawn) {
    ASSERT_TRUE(pumpUntil([this] { return labelsShown(); }, 20000));
    click(iconX(MainMapMouseControllerTool::ZOOM), ICON_Y);
    moveTo(300, 200);
    simulator.MouseDown();
    pump(30);
    moveTo(450, 320);
    // The screenshot is taken with the button still down, so the rectangle in progress is drawn;
    // the release comes after it.
    RgbImage image = screenshot();
    simulator.MouseUp();
    pump(30);
    expectMatchesReference(image, "TAMBERIN_REFERENCE_DIR", "window-1300-zoom-rectangle.png");
}

}  // namespace

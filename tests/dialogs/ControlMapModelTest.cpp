/*
 * Tests the overview map, which shows the editor's whole map area on a small canvas.
 * ControlMapModel converts between overview pixels and map units using the editor MapModel's
 * rendering context. It hit-tests the edges and interior of the view rectangle, and runs move and
 * size drags that change that context and notify observers. ControlMapController turns mouse
 * events into those drags and returns a cursor for each hit. SetUp places a 400 by 300 view at
 * 5000 units per pixel in the middle of the default bounds, and AspectLog records each notified
 * aspect in order.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/AspectLog.h"
#include "dialogs/ControlMapController.h"
#include "dialogs/ControlMapModel.h"
#include "dialogs/CursorManager.h"
#include "render/MapModel.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

// The overview canvas of every test measures W by H pixels unless a test resizes it.
class ControlMapModelTest : public SmallAtlasTest {
protected:
    static constexpr int W = 160;
    static constexpr int H = 130;

    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        editor.reset(new MapModel(*atlas->model));
        RenderingContext& ctx = editor->ctx;
        ctx.bounds = RenderingContext::defaultBounds();
        ctx.setDeviceSize(400, 300);
        ctx.setZoomUpp(5000.0, true);
        // The view is centred on the bounds, so the pixel hits in the tests fall around the middle
        // of the overview.
        ctx.center(UnitVector(ctx.bounds.x + ctx.bounds.width / 2, ctx.bounds.y + ctx.bounds.height / 2));
        model.reset(new ControlMapModel(*editor, W, H));
        model->fixed = false;
        controller.reset(new ControlMapController(*model, true));
        // The log observes the editor's map model, not the overview model, because drags and typed
        // values notify through the editor.
        log.observe(*editor);
    }

    // The view rectangle with its sides on fractional overview pixels.
    void viewOnPixels(double left, double top, double right, double bottom) {
        RenderingContext& ctx = editor->ctx;
        UnitRectangle const& b = ctx.bounds;
        // The margin is 5% of the bounds width on all four sides. Pixel x grows with map x, while
        // pixel y grows downward, so the bottom pixel sets the map y of the view.
        double e = 0.05 * b.width, fx = model->unitsPerPixelX(), fy = model->unitsPerPixelY();
        ctx.x = b.x - e + left * fx;
        ctx.width = (right - left) * fx;
        // The view's map y is its lower side: the bounds top plus the margin, minus `bottom`
        // pixels.
        ctx.y = b.y + b.height + e - bottom * fy;
        ctx.height = (bottom - top) * fy;
    }

    std::unique_ptr<MapModel> editor;
    std::unique_ptr<ControlMapModel> model;
    std::unique_ptr<ControlMapController> controller;
    AspectLog log;
};

TEST_F(ControlMapModelTest, OverviewScalesOfTheDefaultBoundsInA160By130Canvas) {
    UnitRectangle const b = RenderingContext::defaultBounds();
    // 160 px × 55400.5925 = 8,864,094.8 units, which is the bounds width plus two margins of
    // 402,913.4, so the width is 8,058,268 and the margin is 5% of it. Vertically, 130 ×
    // 56198.6677 = 7,305,826.8 units, the height plus the same two margins.
    EXPECT_NEAR(model->margin(), 402913.4, 1e-4);
    EXPECT_NEAR(model->unitsPerPixelX(), 55400.5925, 1e-4);
    EXPECT_NEAR(model->unitsPerPixelY(), 56198.6677, 1e-4);
    struct Case {
        int px, py;
        double x, y;
    } const cases[] = {
        {0, 0, b.x - 402913.4, b.y + b.height + 402913.4},
        {160, 130, b.x + b.width + 402913.4, b.y - 402913.4},
        {80, 65, b.x + b.width / 2, b.y + b.height / 2},
    };
    for (Case const& c : cases) {
        // Pixel (0, 0) is the top-left corner of the margin, (160, 130) is the bottom-right, and
        // (80, 65) is the bounds centre.
        UnitVector m = model->mapPoint(PixelVector(c.px, c.py));
        EXPECT_NEAR(m.x, c.x, 1e-3) << c.px << "," << c.py;
        EXPECT_NEAR(m.y, c.y, 1e-3) << c.px << "," << c.py;
    }
}

TEST_F(ControlMapModelTest, GripsReachThreePixelsAlongTheirEdges) {
    // The sides sit on half pixels, so whole-pixel hits fall 2.5 or 3.5 pixels from an edge and
    // land clearly on one side of the 3-pixel reach.
    viewOnPixels(40.5, 30.5, 120.5, 100.5);
    struct Case {
        int x, y, code;
        char const* what;
    } const cases[] = {
        {80, 60, 1, "inside"},
        {38, 60, 3, "2.5 pixels left of the left edge"},
        {37, 60, 0, "3.5 pixels left of the left edge"},
        {43, 60, 3, "2.5 pixels inside the left edge"},
        {44, 60, 1, "3.5 pixels inside the left edge"},
        {122, 60, 4, "right edge"},
        {80, 28, 2, "upper edge"},
        {80, 102, 5, "lower edge"},
        {42, 98, 3, "inside corner near left and lower: the left edge wins"},
        {118, 32, 4, "inside corner near right and upper: the right edge wins"},
        {39, 102, 0, "diagonally outside the lower left corner"},
        {10, 10, 0, "far outside"},
    };
    for (Case const& c : cases) {
        // In these cases code 0 means no hit, 1 the interior, 2 the upper edge, 3 the left, 4 the
        // right and 5 the lower.
        EXPECT_EQ(model->hit(PixelVector(c.x, c.y)), c.code) << c.what;
    }
    // Narrower than six pixels: no inside grip is left for moving.
    viewOnPixels(40.5, 30.5, 45.5, 100.5);
    // The rectangle spans pixels 40.5 to 45.5, so every column 41 to 45 is within three pixels of
    // the left or right edge.
    for (int x = 41; x <= 45; ++x) {
        int code = model->hit(PixelVector(x, 60));
        EXPECT_TRUE(code == 3 || code == 4) << x << " gave " << code;
    }
}

TEST_F(ControlMapModelTest, ASizeBelowOnePixelIsIgnored) {
    for (wxSize size : {wxSize(0, 0), wxSize(0, 130), wxSize(160, -1)}) {
        // A width of 0 or a height of -1 is ignored, so the previous 160 by 130 size is kept.
        model->setSize(size.x, size.y);
        EXPECT_EQ(model->overviewWidth, W);
        EXPECT_EQ(model->overviewHeight, H);
    }
    model->setSize(320, 260);
    // Doubling the canvas halves the units per pixel.
    EXPECT_NEAR(model->unitsPerPixelX(), 55400.5925 / 2, 1e-4);

    // A canvas built without area hits nothing and a drag on it moves nothing.
    ControlMapModel empty(*editor, 0, 0);
    RenderingContext before = editor->ctx;
    EXPECT_EQ(empty.hit(PixelVector(80, 65)), 0);
    empty.beginMoveDrag(PixelVector(0, 0));
    empty.endMoveDrag(PixelVector(50, 50));
    EXPECT_EQ(editor->ctx.x, before.x);
    EXPECT_EQ(editor->ctx.y, before.y);
    EXPECT_TRUE(std::isfinite(editor->ctx.x));
}

TEST_F(ControlMapModelTest, DragStepsChangeTheEditorViewAndNotify) {
    RenderingContext& ctx = editor->ctx;
    double fx = model->unitsPerPixelX(), fy = model->unitsPerPixelY();

    double x0 = ctx.x, y0 = ctx.y, w0 = ctx.width;
    model->beginMoveDrag(PixelVector(80, 65));
    // Two pixels right and one pixel up move the view 2·fx right and fy up in map units, because
    // pixel y and map y run in opposite directions.
    model->moveDrag(PixelVector(82, 64));
    EXPECT_NEAR(ctx.x, x0 + 2 * fx, 1e-6);
    EXPECT_NEAR(ctx.y, y0 + fy, 1e-6);
    EXPECT_NEAR(ctx.width, w0, 1e-6);
    model->endMoveDrag(PixelVector(82, 64));
    EXPECT_FALSE(model->isDragging());
    ASSERT_FALSE(log.aspects.empty());
    // Moving sends its notification; the check looks only at the last aspect.
    EXPECT_EQ(log.aspects.back(), &MapModel::MAP_VIEW_POSITION_CHANGED);

    // Right edge, 10 pixels to the right: units per pixel kept, image wider.
    double upp = ctx.upp, left = ctx.x, width = ctx.width;
    model->beginSizeDrag(PixelVector(100, 65), ControlMapModel::HIT_RIGHT);
    model->sizeDrag(PixelVector(110, 65));
    // The new device width is truncated to whole pixels. The map width is then recomputed as
    // device pixels × upp, so it may fall short of width + 10·fx.
    int device = int((width + 10 * fx) / upp);
    EXPECT_EQ(ctx.deviceWidth, device);
    EXPECT_NEAR(ctx.width, device * upp, 1e-6);
    EXPECT_NEAR(ctx.x, left, 1e-6);
    EXPECT_EQ(ctx.upp, upp);
    EXPECT_EQ(log.aspects.back(), &MapModel::MAP_VIEW_SIZE_CHANGED);
    model->endSizeDrag(PixelVector(110, 65));

    // Pushed against the left bound, the rectangle stops; coming back moves at once.
    model->beginMoveDrag(PixelVector(80, 65));
    model->moveDrag(PixelVector(-400, 65));
    // Dragging far past the left bound clamps the view at bounds.x.
    EXPECT_NEAR(ctx.x, ctx.bounds.x, 1e-6);
    model->moveDrag(PixelVector(-399, 65));
    // One pixel back moves the view by one pixel's units at once, so no overshoot is stored while
    // clamped.
    EXPECT_NEAR(ctx.x, ctx.bounds.x + fx, 1e-6);
    model->endMoveDrag(PixelVector(-399, 65));
}

TEST_F(ControlMapModelTest, MisusedDragProtocolGivesOneErrorLineAndChangesNothing) {
    CollectingDiagnosticSink sink;
    RenderingContext& ctx = editor->ctx;
    double x0 = ctx.x, w0 = ctx.width;
    // sizeDrag without a begun drag logs the same "move drag" wording as moveDrag, as the expected
    // lines show.
    model->moveDrag(PixelVector(10, 10));
    model->sizeDrag(PixelVector(10, 10));
    model->endMoveDrag(PixelVector(10, 10));
    model->endSizeDrag(PixelVector(10, 10));
    EXPECT_EQ(ctx.x, x0);
    EXPECT_EQ(ctx.width, w0);
    model->beginMoveDrag(PixelVector(10, 10));
    // The second begin is reported, yet it resets the start to (20, 20), so ending there moves
    // nothing.
    model->beginMoveDrag(PixelVector(20, 20));
    model->endMoveDrag(PixelVector(20, 20));
    EXPECT_EQ(ctx.x, x0) << "the second drag starts where it was begun";
    std::vector<std::string> expected = {
        "ERROR: move drag with no drag in progress",       "ERROR: move drag with no drag in progress",
        "ERROR: end move drag with no drag in progress",   "ERROR: end move drag with no drag in progress",
        "ERROR: new move drag with unfinished drag in progress",
    };
    // Exactly five lines: one per misused call, with the same text for the two drag steps and the
    // two ends.
    EXPECT_EQ(sink.lines(), expected);
}

TEST_F(ControlMapModelTest, ControllerStartsDragsOnlyWithoutControlAndReturnsTheCursors) {
    CursorManager* cursors = CursorManager::getCursorManager();
    struct Case {
        int x, y;
        wxCursor* hover;
        int dragState;
    } const cases[] = {
        {80, 60, cursors->cursors[CURSOR_MOVE], -1},
        {80, 29, cursors->cursors[CURSOR_RESIZE_NS], -2},
        {39, 60, cursors->cursors[CURSOR_RESIZE_WE], -3},
        {121, 60, cursors->cursors[CURSOR_RESIZE_WE], -4},
        {80, 101, cursors->cursors[CURSOR_RESIZE_NS], -5},
        {10, 10, const_cast<wxCursor*>(&wxNullCursor), 0},
    };
    for (Case const& c : cases) {
        // An edge step snaps the view to whole device pixels: start each case afresh.
        viewOnPixels(40.5, 30.5, 120.5, 100.5);
        // With Control up, hovering returns the cursor for the hit. Outside the rectangle it
        // returns wxNullCursor.
        EXPECT_EQ(controller->mouseMove(c.x, c.y, false), c.hover) << c.x << "," << c.y;
        controller->mouseLeftDown(c.x, c.y, true);
        EXPECT_EQ(controller->dragState, 0) << "Control held: nothing starts";
        controller->mouseLeftDown(c.x, c.y, false);
        // With Control up, a press sets dragState to minus the hit code, from -1 to -5, and leaves
        // 0 when nothing is hit.
        EXPECT_EQ(controller->dragState, c.dragState) << c.x << "," << c.y;
        if (c.dragState != 0) {
            EXPECT_EQ(controller->mouseMove(c.x, c.y, false), c.hover) << "while dragging";
        }
        // Releasing the button ends the drag in both the controller and the model.
        controller->mouseUp(c.x, c.y, false);
        EXPECT_EQ(controller->dragState, 0);
        EXPECT_FALSE(model->isDragging());
    }
}

TEST_F(ControlMapModelTest, TypedZoomAndImageSizeValues) {
    RenderingContext& ctx = editor->ctx;
    double width = ctx.width;
    struct ZoomCase {
        ZoomUnit unit;
        int value;
        double upp;
    } const zooms[] = {
        {ZOOM_UNIT_UPP, 100, 200.0}, {ZOOM_UNIT_UPP, 20000, 15000.0}, {ZOOM_UNIT_LEVEL, 3000, 15000.0},
        {ZOOM_UNIT_UPP, 4000, 4000.0},
    };
    for (ZoomCase const& c : zooms) {
        log.aspects.clear();
        // Pixel values outside the accepted range end at 200 and 15000 here. A level value that
        // leaves upp at 15000 notifies nothing.
        controller->setZoomLevelText(c.unit, c.value);
        EXPECT_EQ(ctx.upp, c.upp) << c.value;
        if (c.unit == ZOOM_UNIT_UPP) {
            std::vector<ChangedAspect const*> order = {&MapModel::MAP_VIEW_ZOOM_CHANGED,
                                                       &MapModel::MAP_VIEW_SIZE_CHANGED};
            // A change in units per pixel notifies the zoom first, then the size, because the
            // device size is recomputed to keep the same map area.
            EXPECT_EQ(log.aspects, order);
        } else {
            EXPECT_TRUE(log.aspects.empty());
        }
    }
    // The tolerance of 4000 map units allows for rounding to whole device pixels.
    EXPECT_NEAR(ctx.width, width, 4000.0) << "the area stays";

    struct SizeCase {
        bool width;
        char const* text;
        int deviceWidth, deviceHeight;
    } const sizes[] = {
        {true, "abc", ctx.deviceWidth, ctx.deviceHeight}, {true, "12x", ctx.deviceWidth, ctx.deviceHeight},
        {true, "10", 50, ctx.deviceHeight},             {false, "120", 50, 120},
        {true, "99999999999999", 50, 120},
    };
    CollectingDiagnosticSink sink;
    for (SizeCase const& c : sizes) {
        // Texts that are not whole numbers leave the size unchanged, and "10" ends at 50 pixels,
        // as the expected values show.
        controller->setPixelSizeText(c.width, c.text);
        if (std::string(c.text) == "99999999999999") {
            // An oversized number must not overflow into a small or negative size; it stays at or
            // below MAX_DEVICE_SIZE.
            EXPECT_LE(ctx.deviceWidth, RenderingContext::MAX_DEVICE_SIZE) << "no wrap-around";
            continue;
        }
        EXPECT_EQ(ctx.deviceWidth, c.deviceWidth) << c.text;
        EXPECT_EQ(ctx.deviceHeight, c.deviceHeight) << c.text;
    }
}

}  // namespace

/*
 * Draws the editor's overview and preview canvases through the shared fixture and checks the
 * pixels read back. It covers the overview's white margin and its greying of the bounds outside
 * the editor view, the preview's white bars, painting at zero size, and a mouse drag released
 * outside the overview. Pixels are compared with colourDistance and small tolerances, since the
 * tests only need white against coloured and changed against unchanged. Each test sets the view
 * with setEditorView before capturing, so every capture shows the notified view.
 */
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include "render/GlUtils.h"
#include "tests/dialogs/EditorCanvasFixture.h"

namespace {

const unsigned WHITE = 0xffffff;

bool isWhite(unsigned pixel) {
    // A distance of up to 8 from pure white still counts as white, so small colour deviations
    // don't count as map.
    return colourDistance(pixel, WHITE) <= 8;
}

// Pixels of a row (from the top) that are not white.
int colouredInRow(RgbImage const& image, int y) {
    int count = 0;
    for (int x = 0; x < image.width; ++x) {
        count += !isWhite(image.pixelFromTop(x, y));
    }
    return count;
}

TEST_F(EditorCanvasTest, OverviewKeepsItsMarginWhiteAndGreysTheBoundsOutsideTheView) {
    RenderingContext& ctx = editorModel->ctx;
    UnitRectangle const b = ctx.bounds;
    // With the view covering the whole bounds nothing is greyed, so this capture is the reference
    // for the comparison below.
    setEditorView(b.x, b.y, b.width, b.height);
    RgbImage whole = capture(overview, overview->getContext());
    // The width is checked first so the fixed probe coordinates below fall inside the image.
    ASSERT_EQ(whole.width, SIDE_W);
    // The margin is 5 % of the bounds' width: about 7 pixels across and 7 down.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(isWhite(whole.pixelFromTop(i, SIDE_H / 2))) << "left margin " << i;
        EXPECT_TRUE(isWhite(whole.pixelFromTop(SIDE_W / 2, i))) << "upper margin " << i;
        EXPECT_TRUE(isWhite(whole.pixelFromTop(SIDE_W - 1 - i, SIDE_H / 2))) << "right margin " << i;
    }
    int mapPixels = 0;
    // Rows 10 to 119 skip the margins: more than 1000 coloured pixels out of 160 x 110 = 17,600
    // shows the map was drawn.
    for (int y = 10; y < SIDE_H - 10; ++y) {
        mapPixels += colouredInRow(whole, y);
    }
    EXPECT_GT(mapPixels, 1000) << "the shared display lists drew the map";

    // A view in the middle third: outside it the bounds turn grey, inside and
    // in the margin nothing changes.
    setEditorView(b.x + b.width / 3, b.y + b.height / 3, b.width / 3, b.height / 3);
    RgbImage part = capture(overview, overview->getContext());
    // The middle-third view sits around the canvas centre (80, 65). Points 60 pixels left or
    // right, or 45 above or below, fall in the greyed bounds. Points 2 pixels in stay in the white
    // margin.
    struct Probe {
        int x, y;
        bool greyed;
        char const* what;
    } const probes[] = {
        {20, 65, true, "left of the view"},        {140, 65, true, "right of the view"},
        {80, 20, true, "above the view"},          {80, 110, true, "below the view"},
        {80, 65, false, "inside the view"},        {2, 65, false, "left margin"},
        {80, 2, false, "upper margin"},
    };
    for (Probe const& p : probes) {
        unsigned before = whole.pixelFromTop(p.x, p.y), after = part.pixelFromTop(p.x, p.y);
        if (p.greyed) {
            // More than 4 apart counts as greyed, and at most 4 counts as unchanged: one threshold
            // serves both ways.
            EXPECT_GT(colourDistance(before, after), 4) << p.what;
        } else {
            EXPECT_LE(colourDistance(before, after), 4) << p.what;
        }
    }
}

TEST_F(EditorCanvasTest, PreviewFitsTheViewWithWhiteBars) {
    RenderingContext& ctx = editorModel->ctx;
    UnitRectangle const b = ctx.bounds;
    double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    // Twice as wide as high in a 160 x 130 canvas: it fills the width, 80 rows
    // high, with 25 white rows above and below.
    setEditorView(cx - 1000000, cy - 500000, 2000000, 1000000);
    RgbImage wide = capture(preview, preview->getContext());
    // Bars cover rows 0 to 24 and 105 to 129. Rows 23 and 106 sit one row inside them, leaving a
    // row of slack at the map's edges.
    for (int y : {0, 10, 23, 106, 119, 129}) {
        EXPECT_EQ(colouredInRow(wide, y), 0) << "bar row " << y;
    }
    // Row 65 is the middle row: more than half of its 160 pixels must be coloured.
    EXPECT_GT(colouredInRow(wide, 65), SIDE_W / 2) << "the map in the middle";
    // Upright: it fills the height, with bars left and right.
    setEditorView(cx - 400000, cy - 1000000, 800000, 2000000);
    RgbImage tall = capture(preview, preview->getContext());
    // At 0.4 units of width per unit of height, the map is 52 pixels wide over 130 rows. That
    // leaves about 54 white columns on each side, so columns 10 and 149 must stay white in every
    // row.
    int colouredLeftColumn = 0, colouredMiddle = 0;
    for (int y = 0; y < SIDE_H; ++y) {
        colouredLeftColumn += !isWhite(tall.pixelFromTop(10, y)) + !isWhite(tall.pixelFromTop(SIDE_W - 11, y));
        colouredMiddle += !isWhite(tall.pixelFromTop(SIDE_W / 2, y));
    }
    EXPECT_EQ(colouredLeftColumn, 0);
    EXPECT_GT(colouredMiddle, SIDE_H / 2);

    // A 200 x 100 view in a 160 x 130 canvas fits the width at 200 / 160 = 1.25 units per pixel.
    // The 130 rows then cover 162.5 units, and the extra 62.5 is split above and below, so y
    // starts at -31.25.
    UnitRectangle p = ControlMapPreview::projection(0, 0, 200, 100, 160, 130);
    EXPECT_DOUBLE_EQ(p.width, 200);
    EXPECT_DOUBLE_EQ(p.height, 162.5);
    EXPECT_DOUBLE_EQ(p.y, -31.25);
}

TEST_F(EditorCanvasTest, ZeroSizedCanvasesPaintNothingAndKeepTheOverviewScale) {
    // Both canvases are resized to 0 x 0 and repainted. The overview's stored size must stay at
    // its last nonzero 160 x 130, and no GL error may be left behind.
    overview->SetSize(wxSize(0, 0));
    preview->SetSize(wxSize(0, 0));
    overview->Refresh(false);
    preview->Refresh(false);
    pump(50);
    EXPECT_EQ(overview->controlMapModel.overviewWidth, SIDE_W);
    EXPECT_EQ(overview->controlMapModel.overviewHeight, SIDE_H);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EditorCanvasTest, ADragReleasedOutsideTheOverviewEnds) {
    RenderingContext& ctx = editorModel->ctx;
    UnitRectangle const b = ctx.bounds;
    // With the view in the middle third, the canvas centre lies inside the view rectangle, where
    // the press lands.
    setEditorView(b.x + b.width / 3, b.y + b.height / 3, b.width / 3, b.height / 3);
    pump(30);
    wxUIActionSimulator mouse;
    wxPoint centre = overview->ClientToScreen(wxPoint(SIDE_W / 2, SIDE_H / 2));
    mouse.MouseMove(centre);
    pump(30);
    mouse.MouseDown();
    pump(30);
    // The press comes through the system event queue, so the test waits for dragState -1, a drag
    // in progress; 0 below means no drag.
    ASSERT_TRUE(pumpUntil([this] { return overview->controller.dragState == -1; }, 2000));
    double x0 = ctx.x;
    mouse.MouseMove(centre + wxPoint(10, 0));
    pump(30);
    EXPECT_GT(ctx.x, x0) << "the drag moves the view";
    // Released far outside every window of the frame.
    mouse.MouseMove(centre + wxPoint(0, 400));
    pump(30);
    // The release happens 400 pixels below, off the canvas. The overview must still end the drag,
    // release its mouse capture and not treat the motion there as a drag step.
    mouse.MouseUp();
    EXPECT_TRUE(pumpUntil([this] { return overview->controller.dragState == 0; }, 2000)) << "the drag went on";
    EXPECT_FALSE(overview->controlMapModel.isDragging());
    EXPECT_FALSE(overview->HasCapture());
    EXPECT_NEAR(ctx.y, ctx.bounds.y, 1e-6) << "motions outside the canvas were drag steps";
    // Back over the canvas, motions move nothing.
    double x1 = ctx.x;
    mouse.MouseMove(centre + wxPoint(-20, 0));
    pump(50);
    // Exact equality: once the drag has ended, motions must leave x untouched.
    EXPECT_EQ(ctx.x, x1);
}

}  // namespace

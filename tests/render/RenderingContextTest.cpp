/*
 * Checks RenderingContext, the mapping between map units and device pixels: its constructors, the
 * clamping of upp and device sizes with logged errors, zoom levels, moves within the bounds,
 * resizing and whole-map views. It also checks UnitRectangle geometry and namePosition placement.
 * Most tests start from mainMapContext, change the context and read its public fields x, y, width,
 * height, upp and device sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/RenderingContext.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// Starts as a 1 x 1 device over the default box, sets the wanted device size, then zooms to the
// wanted upp centred at 1,800,000, 5,000,000.
RenderingContext mainMapContext(int w, int h, double upp) {
    RenderingContext ctx(1, 1, UnitVector(RenderingContext::DEFAULT_BBOX_X, RenderingContext::DEFAULT_BBOX_Y),
                         RenderingContext::DEFAULT_BBOX_W, RenderingContext::DEFAULT_MIN_UPP,
                         RenderingContext::defaultBounds());
    ctx.setDeviceSize(w, h);
    ctx.setZoomUpp(UnitVector(1800000, 5000000), upp, true);
    return ctx;
}

}  // namespace

// With a 1 x 1 device, the 8,058,268-unit width becomes both the upp and the height; an area of
// 100,050 x 49,999 units at 100 upp gives 1000.5 and 499.99 pixels, both truncated to 1000 and
// 499, while width keeps the full units.
TEST(RenderingContext, ConstructorsDeriveTheMapping) {
    RenderingContext model(1, 1, UnitVector(-2240000, 2000000), 8058268, 200, RenderingContext::defaultBounds());
    EXPECT_DOUBLE_EQ(8058268, model.upp);
    EXPECT_DOUBLE_EQ(8058268, model.height);

    RenderingContext view(UnitRectangle(0, 0, 100050, 49999), 100, 200, RenderingContext::defaultBounds());
    EXPECT_EQ(1000, view.deviceWidth);
    EXPECT_EQ(499, view.deviceHeight);
    EXPECT_DOUBLE_EQ(100050, view.width);
}

// Zero upp is logged and replaced by a positive value, a 0 x 0 device becomes 1 pixel wide with a
// finite upp, and a 1e12-unit area at 1 upp is capped at MAX_DEVICE_SIZE with an error;
// setAndCheckMapping(0) is refused and keeps 10 upp and 100 pixels.
TEST(RenderingContext, ZeroUnitsPerPixelAndDegenerateDevicesAreRefused) {
    CollectingDiagnosticSink sink;
    RenderingContext zeroUpp(UnitRectangle(0, 0, 1000, 1000), 0.0, 200, RenderingContext::defaultBounds());
    RenderingContext zeroDevice(0, 0, UnitVector(0, 0), 1000, 200, RenderingContext::defaultBounds());
    RenderingContext huge(UnitRectangle(0, 0, 1e12, 1e12), 1.0, 0.0, RenderingContext::defaultBounds());
    EXPECT_TRUE(sink.contains("ERROR: rendering context of 0 units per pixel refused"));
    EXPECT_GT(zeroUpp.upp, 0.0);
    EXPECT_GE(zeroUpp.deviceWidth, 1);
    EXPECT_EQ(1, zeroDevice.deviceWidth);
    EXPECT_TRUE(std::isfinite(zeroDevice.upp));
    EXPECT_EQ(RenderingContext::MAX_DEVICE_SIZE, huge.deviceWidth);
    EXPECT_TRUE(sink.contains("ERROR: device width of 1e+12 pixels refused"));

    RenderingContext noMinimum(UnitRectangle(0, 0, 1000, 1000), 10, 0.0, RenderingContext::defaultBounds());
    sink.clear();
    noMinimum.setAndCheckMapping(0.0, false);
    EXPECT_TRUE(sink.contains("refused"));
    EXPECT_DOUBLE_EQ(10, noMinimum.upp);
    EXPECT_EQ(100, noMinimum.deviceWidth);
}

// Relative level 0 is the start at 200.5 upp, and level 1 is the upp that fits the bounds, the
// smaller of bounds.width / 1000 and bounds.height / 800; level -3 ends at the 200 upp minimum,
// and absolute level 1 reaches the same fitting upp.
TEST(RenderingContext, ZoomLevels) {
    RenderingContext ctx = mainMapContext(1000, 800, 200.5);
    EXPECT_EQ(0.0, ctx.getZoomLevel());
    double fit = std::min(ctx.bounds.width / 1000, ctx.bounds.height / 800);
    ctx.setZoomLevel(1, ctx.getCenter());
    EXPECT_NEAR(fit, ctx.upp, 1e-9);
    EXPECT_NEAR(1.0, ctx.getZoomLevel(), 1e-12);
    ctx.setZoomLevel(-3, ctx.getCenter());
    EXPECT_DOUBLE_EQ(200, ctx.upp);
    ctx.setZoomLevel(0.5, ctx.getCenter());
    EXPECT_NEAR(0.5, ctx.getZoomLevel(), 1e-12);
    ctx.setAbsoluteZoomLevel(0.5, ctx.getCenter(), true);
    EXPECT_NEAR(0.5, ctx.getAbsoluteZoomLevel(), 1e-12);
    ctx.setAbsoluteZoomLevel(1, ctx.getCenter(), true);  // 15000, then the bounds
    EXPECT_NEAR(fit, ctx.upp, 1e-9);
}

// A request for 100,000 upp is clamped to 8,058.268, so 1000 pixels span the full 8,058,268-unit
// box and 800 pixels span 6,446,614.4 units; a request for 10 is raised to 200; without the flag,
// a 9,000,000-unit area is cut to the box width but keeps 9000 pixels.
TEST(RenderingContext, SetAndCheckMappingClamps) {
    RenderingContext ctx = mainMapContext(1000, 800, 1000);
    ctx.setAndCheckMapping(100000, true);
    EXPECT_DOUBLE_EQ(8058.268, ctx.upp);
    EXPECT_DOUBLE_EQ(8058268, ctx.width);
    EXPECT_NEAR(6446614.4, ctx.height, 1e-6);
    ctx.setAndCheckMapping(10, true);
    EXPECT_DOUBLE_EQ(200, ctx.upp);

    RenderingContext area(UnitRectangle(0, 3000000, 9000000, 1000000), 1000, 200, RenderingContext::defaultBounds());
    area.setAndCheckMapping(1000, false);
    EXPECT_DOUBLE_EQ(RenderingContext::DEFAULT_BBOX_W, area.width);
    EXPECT_EQ(9000, area.deviceWidth);
}

// Growing from 800 to 900 rows at 1000 upp keeps upp and the top edge, so y drops by 100 × 1000 =
// 100,000 units; a 10 x 10 request is raised to 50 x 50.
TEST(RenderingContext, DeviceSizeKeepsUppAndTopEdge) {
    RenderingContext ctx = mainMapContext(1000, 800, 1000);
    double top = ctx.y + ctx.height;
    double y = ctx.y;
    ctx.setDeviceSize(1000, 900);
    EXPECT_DOUBLE_EQ(1000, ctx.upp);
    EXPECT_DOUBLE_EQ(top, ctx.y + ctx.height);
    EXPECT_DOUBLE_EQ(y - 100000, ctx.y);
    ctx.setDeviceSize(10, 10);
    EXPECT_EQ(50, ctx.deviceWidth);
    EXPECT_EQ(50, ctx.deviceHeight);
}

// A huge move in units stops with the view's far edges on the bounds' far edges, and a pixel move
// of -100,000 stops at the near edges; a move of 10, 20 pixels at 1000 upp then shifts the view by
// 10,000 and 20,000 units.
TEST(RenderingContext, MovesStayInsideTheBounds) {
    RenderingContext ctx = mainMapContext(1000, 800, 1000);
    ctx.translate(UnitVector(1e9, 1e9));
    EXPECT_DOUBLE_EQ(ctx.bounds.x + ctx.bounds.width, ctx.x + ctx.width);
    EXPECT_DOUBLE_EQ(ctx.bounds.y + ctx.bounds.height, ctx.y + ctx.height);
    ctx.translate(PixelVector(-100000, -100000));
    EXPECT_DOUBLE_EQ(ctx.bounds.x, ctx.x);
    EXPECT_DOUBLE_EQ(ctx.bounds.y, ctx.y);
    ctx.translate(PixelVector(10, 20));
    EXPECT_DOUBLE_EQ(ctx.bounds.x + 10000, ctx.x);
    EXPECT_DOUBLE_EQ(ctx.bounds.y + 20000, ctx.y);
}

// setZoom(2) doubles upp from 1000 to 2000 around the centre, and zoomIn to a width of 500,000
// units centres on the point given.
TEST(RenderingContext, ZoomingKeepsTheCentre) {
    RenderingContext ctx = mainMapContext(1000, 800, 1000);
    UnitVector c = ctx.getCenter();
    ctx.setZoom(2.0, true);
    EXPECT_DOUBLE_EQ(2000, ctx.upp);
    EXPECT_NEAR(c.x, ctx.getCenter().x, 1e-6);
    EXPECT_NEAR(c.y, ctx.getCenter().y, 1e-6);
    ctx.zoomIn(UnitVector(1000000, 5000000), 500000);
    EXPECT_DOUBLE_EQ(500000, ctx.width);
    EXPECT_NEAR(1000000, ctx.getCenter().x, 1e-6);
}

// Adding 100,000 units on side 1 adds 100 pixels at 1000 upp and keeps the left edge, while side
// -1 keeps the right edge; with true, increaseViewHeight keeps 800 pixels and sets upp to (800,000
// + 100,000) / 800.
TEST(RenderingContext, IncreaseViewWidthMovesOneSide) {
    RenderingContext ctx = mainMapContext(1000, 800, 1000);
    double left = ctx.x;
    double right = ctx.x + ctx.width;
    double centreY = ctx.getCenter().y;
    ctx.increaseViewWidth(100000, 1, false);
    EXPECT_EQ(1100, ctx.deviceWidth);
    EXPECT_DOUBLE_EQ(left, ctx.x);
    EXPECT_DOUBLE_EQ(centreY, ctx.getCenter().y);
    right = ctx.x + ctx.width;
    ctx.increaseViewWidth(50000, -1, false);
    EXPECT_EQ(1050, ctx.deviceWidth);
    EXPECT_DOUBLE_EQ(right, ctx.x + ctx.width);

    ctx.increaseViewHeight(100000, 1, true);
    EXPECT_EQ(800, ctx.deviceHeight);
    EXPECT_DOUBLE_EQ(900000.0 / 800, ctx.upp);
}

// The whole-map view is 1000 pixels wide at 8,058,268 / 1000 = 8,058.268 upp, starts at
// DEFAULT_BBOX_X and is 806 rows high.
TEST(RenderingContext, WholeMapView) {
    RenderingContext ctx = mainMapContext(640, 480, 1000);
    ctx.setWholeMapView(1000);
    EXPECT_EQ(1000, ctx.deviceWidth);
    EXPECT_EQ(806, ctx.deviceHeight);
    EXPECT_DOUBLE_EQ(8058.268, ctx.upp);
    EXPECT_DOUBLE_EQ(RenderingContext::DEFAULT_BBOX_X, ctx.x);
}

// Points on x = 0 and y = 10 are outside; rectangles that only touch intersect in a zero-width
// strip that the caller deletes, disjoint ones give null, and buffer(-6) on a width of 10 clamps
// the width to 0.
TEST(UnitRectangle, ContainsIntersectionAndBuffer) {
    UnitRectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(UnitVector(5, 5)));
    EXPECT_FALSE(r.contains(UnitVector(0, 5)));
    EXPECT_FALSE(r.contains(UnitVector(5, 10)));
    EXPECT_EQ(nullptr, r.intersection(UnitRectangle(11, 0, 5, 5)));
    UnitRectangle* touch = r.intersection(UnitRectangle(10, 2, 5, 5));
    ASSERT_NE(nullptr, touch);
    EXPECT_EQ(0.0, touch->width);
    EXPECT_EQ(5.0, touch->height);
    delete touch;
    UnitRectangle grown = r.buffer(2);
    EXPECT_EQ(-2.0, grown.x);
    EXPECT_EQ(14.0, grown.width);
    EXPECT_EQ(0.0, r.buffer(-6).width);
    EXPECT_DOUBLE_EQ(5.0, UnitVector(0, 0).distance(UnitVector(3, 4)));
}

// As t goes from 0 toward 1, the position moves around the anchor; with the arguments 1, 20 and
// 20, t = 0.125 lies halfway between 102 and 78 on the top edge, at 90.
TEST(NamePosition, TravelsAroundTheAnchor) {
    PixelVector anchor(100, 100);
    struct Case {
        double t;
        int x;
        int y;
    } cases[] = {
        {0.0, 102, 122},   // above right
        {0.25, 78, 122},   // above left
        {0.5, 78, 98},     // below left
        {0.75, 102, 98},   // below right
        {0.125, 90, 122},  // half way along the top
    };
    for (auto const& c : cases) {
        PixelVector p = namePosition(c.t, anchor, 1, 20, 20);
        EXPECT_EQ(c.x, p.x) << c.t;
        EXPECT_EQ(c.y, p.y) << c.t;
    }
}

/*
 * Tests the map overlays: the scale's ground length and texts, the quick-selection box, the drawn
 * scale text and the drawn selection of a city. Pure functions are called directly with hand-built
 * RenderingContexts. Drawing tests render into a GlFramebuffer the size of the context, read it
 * back into an RgbImage and check single pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Texts.h"
#include "render/Overlays.h"
#include "render/RenderingContext.h"

namespace {

// A 1000 x 800 view at 1000 units per pixel centred on a map point.
RenderingContext viewAt(double x, double y) {
    // An area of 1,000,000 by 800,000 units around the point at 1000 upp gives a 1000 x 800
    // device; 200 sits where the other context tests pass their lowest upp.
    RenderingContext ctx(UnitRectangle(x - 500000, y - 400000, 1000000, 800000), 1000, 200,
                         RenderingContext::defaultBounds());
    return ctx;
}

// Inverts spherical Mercator with the WGS84 equatorial radius; y = 5,000,000 gives
// atan(sinh(0.784)) ≈ 40.9 degrees.
double latitudeOf(double y) {
    const double radius = 6378137.0;
    return std::atan(std::sinh(y / radius)) * 180 / M_PI;
}

}  // namespace

// A 150-pixel bar at 1000 upp spans 150,000 units, and the ground length must be that times
// cos(latitude) to within 1% at three heights; at y = 5,000,000 that is about 150,000 × 0.756 ≈
// 113,000 metres.
TEST(Scale, GroundLengthFollowsTheLatitude) {
    for (double y : {2500000.0, 5000000.0, 8000000.0}) {
        double metres = computeAverageScaleAtViewCenter(viewAt(1000000, y), 150);
        double expected = 150000 * std::cos(latitudeOf(y) * M_PI / 180);
        EXPECT_NEAR(expected, metres, expected * 0.01) << y;
    }
}

// 12345.678 metres read as 12.35 with the kilometre abbreviation, with two decimals and a dot; the
// second text's 82.30 metres per pixel is 12345.678 / 150.
TEST(Scale, TextsInTheClassicLocale) {
    std::string km = KILOMETER_ABREV_TEXT;
    std::pair<std::string, std::string> texts = scaleTexts(12345.678);
    EXPECT_EQ("12.35" + km, texts.first);
    EXPECT_EQ(SCALE_TEXT + ": 82.30 " + METERS_PER_PIXEL_TEXT, texts.second);
}

#include <locale>

#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "render/GlFramebuffer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/OpenedAtlasFixture.h"

// Switches the global C++ locale to German, which uses a decimal comma, and still expects 1.50;
// the saved locale is restored before the assertion, so a failure does not leave the German locale
// set.
TEST(Scale, TextsStayClassicUnderAGermanLocale) {
    std::locale saved;
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (std::runtime_error const&) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    }
    std::pair<std::string, std::string> texts = scaleTexts(1500.0);
    std::locale::global(saved);
    EXPECT_EQ("1.50" + KILOMETER_ABREV_TEXT, texts.first);
}

// In a 300 x 200 framebuffer cleared to black, the box near the bottom-right corner must be pushed
// back inside, the box at a point left of the view must hang down and right, an empty tip without
// a territory must draw nothing, and a territory with a default name must draw white at 102, 102
// from the top.
TEST(QuickSelection, BoxStaysInsideTheView) {
    SKIP_WITHOUT_DISPLAY();
    OpenedAtlasFixture atlas(OpenedAtlasFixture::smallAtlasDirectory());
    REQUIRE_OPENED_ATLAS(atlas);
    MapModel model(*atlas.model);
    model.ctx.setDeviceSize(300, 200);
    // Each call binds a new framebuffer, sets the pixel projection of the model's 300 x 200
    // context and unbinds after reading, so the drawings are checked separately.
    auto draw = [&](int x, int y, PoliticalTerritory const* territory, std::string const& tip) {
        GlFramebuffer buffer(300, 200);
        buffer.bind();
        glViewport(0, 0, 300, 200);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        pixelProjection(model.ctx, true);
        glLoadIdentity();
        ppDrawQuickSelection(x, y, model, nullptr, territory, tip);
        RgbImage image(300, 200);
        buffer.readRGB(image.pixels.data());
        GlFramebuffer::unbind();
        return image;
    };
    unsigned paleYellow = rgb(PALE_YELLOW_COLOR.red, PALE_YELLOW_COLOR.green, PALE_YELLOW_COLOR.blue);
    RgbImage corner = draw(295, 198, nullptr, "Hinweis");
    EXPECT_EQ(paleYellow, corner.pixelFromTop(297, 197));  // pushed back inside, bottom right
    RgbImage topLeft = draw(-20, 0, nullptr, "Hinweis");
    EXPECT_EQ(paleYellow, topLeft.pixelFromTop(2, 2));      // hangs down and right from the cursor
    RgbImage nothing = draw(100, 100, nullptr, "");
    EXPECT_EQ(0u, nothing.pixelFromTop(100, 100));
    EXPECT_EQ(0u, nothing.pixelFromTop(102, 102));

    // Uses the first entity whose 1300 main territory is a DefinedEntityTerritory with a default
    // name.
    PoliticalTerritory const* territory = nullptr;
    for (PoliticalEntity const* entity : atlas.political->getEntities()) {
        auto t = dynamic_cast<DefinedEntityTerritory const*>(entity->getMainTerritory(1300));
        if (t && t->hasDefaultName()) {
            territory = t;
            break;
        }
    }
    ASSERT_NE(nullptr, territory);
    RgbImage named = draw(100, 100, territory, "");
    EXPECT_EQ(0xFFFFFFu, named.pixelFromTop(102, 102));
}

#include "data/City.h"
#include "data/YearCity.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFontsManager.h"
#include "render/StyleTables.h"
#include <geos/geom/Coordinate.h>
#include <geos/geom/Geometry.h>

namespace {

// Draws into a 200 x 200 framebuffer and reads it back.
template <class Draw>
RgbImage drawn(RenderingContext const& ctx, bool unitProjected, Draw draw) {
    GlFramebuffer buffer(ctx.deviceWidth, ctx.deviceHeight);
    buffer.bind();
    glViewport(0, 0, ctx.deviceWidth, ctx.deviceHeight);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Applies either unitProjection or pixelProjection of the same context before the identity
    // modelview is loaded, and the caller chooses which.
    if (unitProjected) {
        unitProjection(ctx);
    } else {
        pixelProjection(ctx, true);
    }
    glLoadIdentity();
    draw();
    RgbImage image(ctx.deviceWidth, ctx.deviceHeight);
    buffer.readRGB(image.pixels.data());
    GlFramebuffer::unbind();
    return image;
}

}  // namespace

// In a 200 x 200 context at 1 upp on a white background, the text for 150,000 metres leaves more
// than 20 dark pixels, while -1 metres draws none.
TEST(Scale, NoTextsWithoutAScale) {
    SKIP_WITHOUT_DISPLAY();
    RenderingContext ctx(UnitRectangle(0, 0, 200, 200), 1, 1, UnitRectangle(0, 0, 200, 200));
    auto texts = [&](double metres) {
        return drawn(ctx, false, [&] {
            // Texture and alpha are switched on for the text draw, and texture is switched off
            // again afterwards.
            glEnableTexture();
            glEnableAlpha();
            ppteDrawScaleText(metres);
            glDisableTexture();
        });
    };
    auto darkPixels = [](RgbImage const& image) {
        int dark = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                dark += colourDistance(image.pixel(x, y), 0) < 100;
            }
        }
        return dark;
    };
    EXPECT_GT(darkPixels(texts(150000)), 20);
    EXPECT_EQ(0, darkPixels(texts(-1)));
}

// Zooms a 200 x 200 view to 500 upp on the first city of importance 5 in 1300 and draws only the
// selection; it expects blue at the city's pixel, black 1.5 city sizes to the right and the white
// background 2.5 sizes out.
TEST(Selection, ACityIsABluePointOnABlackOne) {
    SKIP_WITHOUT_DISPLAY();
    OpenedAtlasFixture atlas(OpenedAtlasFixture::smallAtlasDirectory());
    REQUIRE_OPENED_ATLAS(atlas);
    YearCity const* city = nullptr;
    for (auto const& entry : atlas.political->getCitiesById()) {
        YearCity const* candidate = entry.second->getYearData(1300, false);
        if (candidate && candidate->getImportance() == 5 && entry.second->getGeometry()) {
            city = candidate;
            break;
        }
    }
    ASSERT_NE(nullptr, city);
    MapModel model(*atlas.model);
    model.ctx.setDeviceSize(200, 200);
    geos::geom::Coordinate const* at = city->getCity()->getGeometry()->getCoordinate();
    model.ctx.setZoomUpp(UnitVector(at->x, at->y), 500, true);
    model.selectYearCity(city);
    // No layer renderer is given because only renderSelection is called.
    GeneralDataRenderer renderer(nullptr, &atlas.colours, new GLGeometryDrawer());
    RgbImage image = drawn(model.ctx, true, [&] {
        // Point and line smoothing is switched off so the compared pixels keep exact colours.
        glDisablePointLineSmooth();
        renderer.renderSelection(model, nullptr);
    });
    // Same mapping as the offscreen tests: the offset from ctx.x and ctx.y divided by upp,
    // truncated toward zero.
    int cx = int((at->x - model.ctx.x) / model.ctx.upp);
    int cy = int((at->y - model.ctx.y) / model.ctx.upp);
    double size = GET_CITY_PIXEL_SIZE(2, 500, FONT_SIZE_MEDIUM);  // importance 5: big
    EXPECT_EQ(0x0000FFu, image.pixel(cx, cy));
    EXPECT_EQ(0x000000u, image.pixel(cx + int(size * 1.5), cy));
    EXPECT_EQ(0xFFFFFFu, image.pixel(cx + int(size * 2.5), cy));
}

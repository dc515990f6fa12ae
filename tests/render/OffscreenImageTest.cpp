/*
 * Renders the atlas map offscreen through GetImage and GetPrintImage and checks the pixels that
 * come back. The fixture copies the opened small atlas's model into a MapModel set to a 1000-pixel
 * whole-map view. Its render helper builds a new layer renderer and GeneralDataRenderer on each
 * call, so a test can change the model's context, sites or display layers between renders. Pixel
 * checks use the image's bottom-origin pixel() or pixelFromTop(), and map points are turned into
 * pixels through the context's x, y and upp. Some tests also compare against named reference
 * images or check that the current GL context is unchanged after rendering.
 */
#include <gtest/gtest.h>

#include <geos/geom/Envelope.h>
#include <geos/geom/Geometry.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/geom/Point.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/glcanvas.h>
#include <wx/image.h>

#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFontsManager.h"
#include "render/MapModel.h"
#include "render/OffscreenImage.h"
#include "render/Overlays.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/ReferenceImage.h"
#include "views/CustomSites.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"
#include "views/Site.h"

namespace {

class OffscreenImageTest : public SmallAtlasTest {
protected:
    // The model is copied only after both guards, and setWholeMapView(1000) gives the 1000 x 806
    // image that the first test expects.
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        REQUIRE_OPENED_ATLAS(*atlas);
        model.reset(new MapModel(*atlas->model));
        model->ctx.setWholeMapView(1000);
    }
    // A fresh DirectOrvantisLayerRenderer and GeneralDataRenderer are built for each call; when
    // GetImage leaves the wxImage not OK, an empty RgbImage of width 0 is returned, which the
    // refused-size test relies on.
    RgbImage render(wxWindow* window, LabelizedView const* view = nullptr,
                    OrvantisRGBColor const** selection = nullptr) {
        DirectOrvantisLayerRenderer layers;
        GeneralDataRenderer renderer(&layers, &atlas->colours, new GLGeometryDrawer());
        wxImage image;
        GetImage(window, image, *model, sites, view, renderer, selection);
        return image.IsOk() ? toRgbImage(image) : RgbImage();
    }
    // The pixel (x, y from the bottom) of a map point.
    void pixelOf(double x, double y, int* px, int* py) const {
        *px = int((x - model->ctx.x) / model->ctx.upp);
        *py = int((y - model->ctx.y) / model->ctx.upp);
    }
    // Share of sample points inside the territory, away from its edges, that
    // show the entity's colour.
    double shareInColour(RgbImage const& image, DefinedEntityTerritory const& territory) {
        // Shrinks the territory by 12 pixels' worth of map units so that pixels on or near its
        // drawn border are not sampled; a territory thinner than about 24 pixels shrinks to
        // nothing, no sample lies inside, and the share is 0.
        std::unique_ptr<geos::geom::Geometry> inner = territory.getGeometry()->buffer(-12 * model->ctx.upp);
        geos::geom::Envelope const* box = inner->getEnvelopeInternal();
        // The owner's colour is looked up in the atlas palette by entity id and packed with rgb,
        // the same packing as the image's pixels.
        unsigned colour = rgbOf(atlas->colours[int(territory.getOwner()->getEntityId())]);
        int inside = 0;
        int matching = 0;
        // Samples every 5 pixels across the shrunk envelope; envelope points outside the shrunk
        // shape are skipped and do not count towards inside.
        double step = 5 * model->ctx.upp;
        for (double x = box->getMinX(); x < box->getMaxX(); x += step) {
            for (double y = box->getMinY(); y < box->getMaxY(); y += step) {
                std::unique_ptr<geos::geom::Point> point(
                    geos::geom::GeometryFactory::getDefaultInstance()->createPoint(geos::geom::Coordinate(x, y)));
                if (!inner->contains(point.get())) {
                    continue;
                }
                int px = 0;
                int py = 0;
                pixelOf(x, y, &px, &py);
                ++inside;
                // A pixel matches when its colour distance to the entity colour is at most 3, so
                // small differences in the rendered colour still count.
                matching += colourDistance(image.pixel(px, py), colour) <= 3;
            }
        }
        // Returns 0 instead of dividing by zero when no sample fell inside.
        return inside ? double(matching) / inside : 0.0;
    }
    static unsigned rgbOf(OrvantisRGBColor const& c) { return rgb(c.red, c.green, c.blue); }
    // The entity territory of 1300 with the largest area.
    DefinedEntityTerritory const* largestTerritory() {
        // Loads the year-1300 geometries first; entities whose main territory is missing, of
        // another kind or without geometry are skipped, and on equal areas the first one found is
        // kept because the comparison is strict.
        atlas->political->readGeometryDataFromDB(1300, false);
        DefinedEntityTerritory const* largest = nullptr;
        for (PoliticalEntity const* entity : atlas->political->getEntities()) {
            auto t = dynamic_cast<DefinedEntityTerritory const*>(entity->getMainTerritory(1300));
            if (t && t->getGeometry() && (!largest || t->getArea() > largest->getArea())) {
                largest = t;
            }
        }
        return largest;
    }

    // Each test's own copy of the atlas model; every pixel computation in the fixture reads its
    // ctx.
    std::unique_ptr<MapModel> model;
    // Sites passed to every render; tests add Site objects to yearSites[13] before rendering.
    CustomSites sites;
};


}  // namespace

TEST_F(OffscreenImageTest, WholeMapShowsSeaTerritoriesScaleAndNotice) {
    RgbImage image = render(GlTestSupport::canvas());
    ASSERT_EQ(1000, image.width);
    ASSERT_EQ(806, image.height);
    unsigned sea = rgbOf(SEA_COLOR);
    EXPECT_LE(colourDistance(sea, image.pixelFromTop(20, 20)), 1);
    EXPECT_LE(colourDistance(sea, image.pixelFromTop(980, 20)), 1);

    DefinedEntityTerritory const* territory = largestTerritory();
    ASSERT_NE(nullptr, territory);
    EXPECT_GT(shareInColour(image, *territory), 0.8) << territory->getId();

    EXPECT_EQ(0x000000u, image.pixel(65, 52));
    EXPECT_EQ(0xFFFFFFu, image.pixel(95, 52));
    EXPECT_EQ(0x000000u, image.pixel(125, 52));
    EXPECT_EQ(0x000000u, image.pixel(185, 52));

    std::pair<double, double> notice = COPYRIGHT_TEXT_SIZE;
    ASSERT_GT(notice.first, 0);
    // The test expects the notice's right edge 50 pixels from the image's right side and its
    // bottom 50 pixels up, so middle is its vertical centre; for example, a notice 20 pixels high
    // gives row 60.
    int noticeRight = 1000 - 50;
    int middle = 50 + int(notice.second / 2);
    EXPECT_EQ(0xFFFFFFu, image.pixel(noticeRight + 1, middle));
    EXPECT_LE(colourDistance(sea, image.pixel(noticeRight + 6, middle)), 1);
    int dark = 0;
    // Scans the notice's middle row across its full width and wants more than 5 dark pixels, i.e.
    // some drawn text.
    for (int x = noticeRight - int(notice.first); x < noticeRight; ++x) {
        dark += colourDistance(image.pixel(x, middle), 0) < 100;
    }
    EXPECT_GT(dark, 5);
    int textRows = 0;
    // Column 125 lies in a black block of the bar; at least one of the rows 5 to 44 beneath it
    // must be dark for the scale text.
    for (int y = 5; y < 45; ++y) {
        textRows += colourDistance(image.pixel(125, y), 0) < 100;
    }
    EXPECT_GT(textRows, 0) << "no scale text under the bar";

    expectMatchesReference(image, "TAMBERIN_REFERENCE_DIR", "small-1300-whole.png");
}

TEST_F(OffscreenImageTest, BookmarksOfTheMainMap) {
    // Centres the view on a fixed map point at 1000 upp; the site positions below are built from
    // ctx.x, ctx.y and upp, so each one maps back to a whole pixel, for example x0 to column 100.
    model->ctx.setZoomUpp(UnitVector(1500000, 5000000), 1000, true);
    OrvantisRGBColor red(1, 0, 0);
    std::string viewName = "elsewhere";
    double x0 = model->ctx.x + 100 * model->ctx.upp;
    double y0 = model->ctx.y + 400 * model->ctx.upp;
    for (int symbol = 0; symbol < 5; ++symbol) {
        sites.yearSites[13].push_back(new Site("s" + std::to_string(symbol), "", 1300, nullptr,
                                               UnitVector(x0 + symbol * 100 * model->ctx.upp, y0),
                                               SymbolType(symbol), true, 20, red));
    }
    // This bookmark names a custom view, and the test expects it not to appear on the main map 100
    // pixels below the first symbol.
    sites.yearSites[13].push_back(new Site("s9", "", 1300, &viewName, UnitVector(x0, y0 - 100 * model->ctx.upp),
                                           SYMBOL_SQUARE, true, 20, red));
    RgbImage image = render(GlTestSupport::canvas());
    ASSERT_EQ(1000, image.width);
    for (int symbol = 0; symbol < 5; ++symbol) {
        EXPECT_EQ(0xFF0000u, image.pixel(100 + symbol * 100, 400)) << "symbol " << symbol;
    }
    EXPECT_EQ(0x000000u, image.pixel(100 + 16, 400));    // the border of the bordered circle
    EXPECT_NE(0xFF0000u, image.pixel(100, 300));         // the bookmark of a custom view
    EXPECT_EQ(0xFF0000u, image.pixel(200 + 17, 400));    // a circle of radius 20 pixels
    EXPECT_NE(0xFF0000u, image.pixel(200 + 23, 400));
    // With the bookmarks display layer hidden, the red circle at 200, 400 must disappear from a
    // fresh render.
    model->setDisplayLayerVisible(DISPLAY_LAYER_BOOKMARKS, false);
    EXPECT_NE(0xFF0000u, render(GlTestSupport::canvas()).pixel(200, 400));
}

// Renders an 800 x 600 image of a custom view whose area starts 100 pixels in from the left and 50
// up from the bottom and is 500 x 400 pixels, with a selected province and two green bookmarks;
// the view's own bookmark is drawn and the main map's is not, and the map outside the area, the
// frame and the title box are greyed.
TEST_F(OffscreenImageTest, CustomViewWithFrameTitleSelectionAndItsBookmarks) {
    DefinedEntityTerritory const* territory = largestTerritory();
    ASSERT_NE(nullptr, territory);
    ASSERT_FALSE(territory->getProvinces().empty());
    ProvinceTerritory const* province = territory->getProvinces().front();
    model->dependenciesMode = true;
    model->selectTerritory(province, 2);
    ASSERT_NE(nullptr, province->getGeometry());
    geos::geom::Envelope const* box = province->getGeometry()->getEnvelopeInternal();
    model->ctx.setDeviceSize(800, 600);
    // Centres the 800 x 600 view on the middle of the province's envelope at 1000 upp.
    model->ctx.setZoomUpp(UnitVector((box->getMinX() + box->getMaxX()) / 2, (box->getMinY() + box->getMaxY()) / 2),
                          1000, true);

    GenericView generic;
    generic.viewName = new std::string("Testansicht");
    RenderingContext const& ctx = model->ctx;
    UnitRectangle area(ctx.x + 100 * ctx.upp, ctx.y + 50 * ctx.upp, 500 * ctx.upp, 400 * ctx.upp);
    LabelizedView view(generic, generic.labels);  // a custom view without labels
    view.setViewArea(area);
    OrvantisRGBColor green(0, 1, 0);
    // Shares the GenericView's name pointer, which ties s1 to the view being rendered; s2 has no
    // view name and is expected to stay undrawn at 350, 300.
    sites.yearSites[13].push_back(new Site("s1", "", 1300, generic.viewName,
                                           UnitVector(ctx.x + 300 * ctx.upp, ctx.y + 300 * ctx.upp), SYMBOL_SQUARE,
                                           true, 16, green));
    sites.yearSites[13].push_back(new Site("s2", "", 1300, nullptr,
                                           UnitVector(ctx.x + 350 * ctx.upp, ctx.y + 300 * ctx.upp), SYMBOL_SQUARE,
                                           true, 16, green));
    // Selection colours handed to GetImage in the order owner fill, owner border, holder fill,
    // holder border.
    OrvantisRGBColor const* selection[4] = {&OWNER_SELECTION_COLOR, &OWNER_SELECTION_BORDER_COLOR,
                                            &HOLDER_SELECTION_COLOR, &HOLDER_SELECTION_BORDER_COLOR};
    RgbImage image = render(GlTestSupport::canvas(), &view, selection);
    // Clears the selection with the same second argument that was used to set it, once the image
    // has been taken.
    model->selectTerritory(nullptr, 2);
    ASSERT_EQ(800, image.width);
    ASSERT_EQ(600, image.height);

    EXPECT_EQ(0x00FF00u, image.pixel(300, 300));
    EXPECT_NE(0x00FF00u, image.pixel(350, 300));
    // The frame and the title box lie outside the view's area: greyed like the map there.
    EXPECT_LE(colourDistance(image.pixel(1, 300), 0x8F8F8Fu), 2);  // black under the translucent grey
    int greyedWhite = 0;
    int dark = 0;
    for (int x = 340; x < 460; ++x) {
        unsigned p = image.pixelFromTop(x, 15);
        greyedWhite += p == 0xDBDBDBu;  // white under the translucent grey
        dark += colourDistance(p, 0) < 100;
    }
    EXPECT_GT(greyedWhite, 10);
    EXPECT_GT(dark, 3);
    // Outside the view's area the map is greyed, inside it is not.
    unsigned outside = image.pixel(50, 300);
    // Column 50 and column 750 both lie outside the 100 to 600 column range of the view, so they
    // must match and have a blue byte above 150, while column 150 inside must differ.
    unsigned inside = image.pixel(150, 300);
    EXPECT_GT(int(outside & 0xFF), 150);
    EXPECT_EQ(image.pixel(50, 300), image.pixel(750, 300));
    EXPECT_NE(outside, inside);
    expectMatchesReference(image, "TAMBERIN_REFERENCE_DIR", "small-1300-view.png");
}

// The width is written directly because the constructor caps it at MAX_DEVICE_SIZE, as
// RenderingContextTest shows; one pixel more makes GetImage log the refusal and return no image.
TEST_F(OffscreenImageTest, SizesOpenGLCannotRenderAreRefused) {
    model->ctx.deviceWidth = RenderingContext::MAX_DEVICE_SIZE + 1;
    CollectingDiagnosticSink sink;
    RgbImage image = render(GlTestSupport::canvas());
    EXPECT_EQ(0, image.width);
    EXPECT_TRUE(sink.contains("ERROR: offscreen image of 16385 x 806 pixels refused"));

    model->ctx.setWholeMapView(400);
    DirectOrvantisLayerRenderer layers;
    GeneralDataRenderer renderer(&layers, &atlas->colours, new GLGeometryDrawer());
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    // Clears the collected messages so that only the print call's refusal is checked.
    sink.clear();
    // Asks for a print of 0 x 100 pixels at offset 0, 0 into the 100 x 100 bitmap.
    GetPrintImage(0, 0, 0, 100, GlTestSupport::canvas(), *model, sites, nullptr, renderer, &dc);
    EXPECT_TRUE(sink.contains("ERROR: printed image of 0 x 100"));
}

// Renders a 500-pixel whole map twice on the test canvas and once without a window, and requires
// identical pixels and the same current GL context afterwards; then it prints at twice the size at
// offset 10, 10 onto a red bitmap and finds the scale bar upright.
TEST_F(OffscreenImageTest, ContextsAreRestoredAndEveryPathDrawsTheSame) {
    model->ctx.setWholeMapView(500);
    GlTestSupport::makeCurrent();
    void* before = GlTestSupport::currentContext();
    RgbImage onCanvas = render(GlTestSupport::canvas());
    EXPECT_EQ(before, GlTestSupport::currentContext());
    RgbImage again = render(GlTestSupport::canvas());
    // A null window takes the path without a canvas; the pixels are compared one by one so that a
    // failure reports how many differ.
    RgbImage surfaceless = render(nullptr);
    EXPECT_EQ(before, GlTestSupport::currentContext());
    ASSERT_EQ(500, onCanvas.width);
    EXPECT_TRUE(onCanvas.pixels == again.pixels);
    ASSERT_EQ(onCanvas.width, surfaceless.width);
    int differing = 0;
    for (std::size_t i = 0; i < onCanvas.pixels.size(); ++i) {
        differing += onCanvas.pixels[i] != surfaceless.pixels[i];
    }
    EXPECT_EQ(0, differing);

    // Printing scales the picture and draws it upright.
    DirectOrvantisLayerRenderer layers;
    GeneralDataRenderer renderer(&layers, &atlas->colours, new GLGeometryDrawer());
    int w = model->ctx.deviceWidth;
    int h = model->ctx.deviceHeight;
    // The bitmap is 10 pixels larger than the doubled image in each direction, so the red
    // background stays visible at 5, 5 outside the printed area.
    wxBitmap bitmap(2 * w + 10, 2 * h + 10, 24);
    {
        // The DC is scoped so that it releases the bitmap before ConvertToImage reads it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        GetPrintImage(10, 10, 2 * w, 2 * h, GlTestSupport::canvas(), *model, sites, nullptr, renderer, &dc);
    }
    wxImage printed = bitmap.ConvertToImage();
    EXPECT_EQ(255, printed.GetRed(5, 5));
    // The scale bar's first black block, 52 pixels above the bottom, doubled.
    int barY = 10 + 2 * (h - 1 - 52);
    EXPECT_EQ(0, printed.GetRed(10 + 2 * 65, barY));
    EXPECT_EQ(255, printed.GetGreen(10 + 2 * 95, barY));
    EXPECT_EQ(before, GlTestSupport::currentContext());
}

// Renders the whole sample atlas 1000 pixels wide without the fixture, then expects sea at the top
// left and at least 10 hits down column 500, rows 100 to 699 in steps of 7, against the palette
// colours; each colour rescans the column, and the count stops growing at 10.
TEST(OffscreenSampleAtlas, WholeMapOfTheDefaultAtlas) {
    SKIP_WITHOUT_DISPLAY();
    OpenedAtlasFixture atlas(OpenedAtlasFixture::sampleAtlasDirectory());
    REQUIRE_OPENED_ATLAS(atlas);
    MapModel model(*atlas.model);
    model.ctx.setWholeMapView(1000);
    DirectOrvantisLayerRenderer layers;
    GeneralDataRenderer renderer(&layers, &atlas.colours, new GLGeometryDrawer());
    CustomSites sites;
    wxImage image;
    GetImage(GlTestSupport::canvas(), image, model, sites, nullptr, renderer, nullptr);
    ASSERT_TRUE(image.IsOk());
    RgbImage rgbImage = toRgbImage(image);
    EXPECT_LE(colourDistance(rgb(SEA_COLOR.red, SEA_COLOR.green, SEA_COLOR.blue), rgbImage.pixelFromTop(10, 10)), 1);
    int coloured = 0;
    for (auto const& entry : atlas.colours) {
        unsigned c = rgb(entry.second.red, entry.second.green, entry.second.blue);
        for (int y = 100; y < 700 && coloured < 10; y += 7) {
            coloured += colourDistance(rgbImage.pixelFromTop(500, y), c) <= 3;
        }
    }
    EXPECT_GE(coloured, 10) << "the centre column shows no entity colour";
}

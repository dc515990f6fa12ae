/*
 * Exercises map export and printing in two layers. Two table tests call the pure helpers directly:
 * fitting a map into a page, and adding a file extension from the chosen filter. The fixture tests
 * need a display. They copy the small atlas's model, set it to a whole-map view and build an
 * offscreen renderer from the atlas colours. They then export through `exportMapImage` with the
 * file chooser and message boxes answered in advance, and print through `MapPrintOut` into a
 * memory DC whose bitmap is read back.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/glcanvas.h>
#include <wx/image.h>

#include "dialogs/MapImageExport.h"
#include "dialogs/MapPrintOut.h"
#include "dialogs/OffscreenMapRenderer.h"
#include "render/MapModel.h"
#include "tests/support/AnsweredFilePathChooser.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/TempDirectory.h"
#include "views/CustomSites.h"

namespace {

// One fitting case: a map of w x h pixels, a page of pw x ph pixels, and where the map should land
// on that page.
struct Fit {
    int w, h, pw, ph;
    MapPrintOut::Placement expected;
};

TEST(MapPrintOutFit, FillsOneSideAndCentresTheOther) {
    // The map is scaled by the smaller of the two page/map ratios and centred on the other axis.
    // For 1000x500 on 800x800 the ratio is 0.8, giving 800x400 and y = (800 - 400) / 2 = 200. For
    // the A4 case the ratio is 2480 / 1000 = 2.48, giving a height of 700 * 2.48 = 1736 and y =
    // (3508 - 1736) / 2 = 886.
    Fit const cases[] = {
        {1000, 500, 800, 800, {0, 200, 800, 400}},   // wider than the page
        {500, 1000, 800, 800, {200, 0, 400, 800}},   // taller than the page
        {400, 400, 800, 800, {0, 0, 800, 800}},      // same shape
        {1000, 700, 2480, 3508, {0, 886, 2480, 1736}},  // landscape map on an A4 portrait page
    };
    for (Fit const& c : cases) {
        MapPrintOut::Placement p = MapPrintOut::fitIntoPage(c.w, c.h, c.pw, c.ph);
        EXPECT_EQ(c.expected.x, p.x) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.y, p.y) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.width, p.width) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.height, p.height) << c.w << "x" << c.h;
    }
}

// The chooser's answer keeps any extension it already has. Filter 7, which is out of range, falls
// back to .png. A dot in a directory name ("a.b") is not taken as an extension. An empty answer
// stays empty.
TEST(MapImageExportPath, TheChosenFiltersExtensionIsAddedOnlyWhenNoneIsGiven) {
    struct {
        char const* chosen;
        int filter;
        char const* expected;
    } const cases[] = {
        {"/tmp/map", 0, "/tmp/map.png"},      {"/tmp/map", 1, "/tmp/map.jpg"},
        {"/tmp/map", 2, "/tmp/map.bmp"},      {"/tmp/map", 7, "/tmp/map.png"},
        {"/tmp/map.jpg", 0, "/tmp/map.jpg"},  {"/tmp/a.b/map", 1, "/tmp/a.b/map.jpg"},
        {"", 0, ""},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(wxString(c.expected), withExportExtension(c.chosen, c.filter)) << c.chosen;
    }
}

class MapExportAndPrintTest : public SmallAtlasTest {
protected:
    // The model is copied so each test may change its own device size without touching the atlas
    // fixture.
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        REQUIRE_OPENED_ATLAS(*atlas);
        model.reset(new MapModel(*atlas->model));
        model->ctx.setWholeMapView(400);
        offscreen.reset(new OffscreenMapRenderer(atlas->colours));
    }
    // Every path request is answered with the given path and filter. The chooser only lives for
    // this call, and the result is whatever `exportMapImage` returns.
    bool exportTo(wxString const& answer, int filter) {
        AnsweredFilePathChooser chooser([&](FilePathRequest const&) { return FilePathChoice{answer, filter}; });
        return exportMapImage(nullptr, "TamberinView.png", GlTestSupport::canvas(), *model, sites, nullptr,
                              offscreen->renderer());
    }

    std::unique_ptr<MapModel> model;
    std::unique_ptr<OffscreenMapRenderer> offscreen;
    CustomSites sites;
};

// `noMessage` answers any dialog with OK and records its title. The test expects no titles, so a
// successful export must show no message.
TEST_F(MapExportAndPrintTest, ExportWritesAnUprightImageOfTheViewsSizeInTheChosenFormat) {
    TempDirectory dir;
    ModalAnswer noMessage([](wxDialog&) { return wxID_OK; });
    struct {
        char const* name;
        int filter;
        char const* written;
        wxBitmapType type;
    } const cases[] = {
        {"map", 0, "map.png", wxBITMAP_TYPE_PNG},
        {"map", 1, "map.jpg", wxBITMAP_TYPE_JPEG},
        {"picture.bmp", 0, "picture.bmp", wxBITMAP_TYPE_BMP},
    };
    for (auto const& c : cases) {
        // "picture.bmp" is chosen with filter 0 but is read back as a BMP. An extension already
        // present decides the written format, not the filter.
        wxString const path = wxString::FromUTF8(dir.path) + "/" + c.name;
        ASSERT_TRUE(exportTo(path, c.filter)) << c.name;
        wxImage image(wxString::FromUTF8(dir.path) + "/" + c.written, c.type);
        ASSERT_TRUE(image.IsOk()) << c.written;
        // The written image must match the view's device size exactly, with no padding or scaling.
        EXPECT_EQ(model->ctx.deviceWidth, image.GetWidth());
        EXPECT_EQ(model->ctx.deviceHeight, image.GetHeight());
    }
    EXPECT_TRUE(noMessage.titles.empty());

    // Upright: the scale bar sits at the bottom, where the sea is never black.
    wxImage png(wxString::FromUTF8(dir.path) + "/map.png", wxBITMAP_TYPE_PNG);
    // The dark pixels (red and green both below 40) in the bottom 70 rows and the top 70 rows are
    // counted. An image that was written upside down would have more of them at the top.
    int darkAtBottom = 0;
    int darkAtTop = 0;
    for (int x = 0; x < png.GetWidth(); ++x) {
        for (int y = 0; y < 70; ++y) {
            darkAtBottom += png.GetRed(x, png.GetHeight() - 1 - y) < 40 && png.GetGreen(x, png.GetHeight() - 1 - y) < 40;
            darkAtTop += png.GetRed(x, y) < 40 && png.GetGreen(x, y) < 40;
        }
    }
    EXPECT_GT(darkAtBottom, darkAtTop);
}

// The cases share one `messages` recorder, so its title count grows from 0 to 1 to 2 across the
// steps.
TEST_F(MapExportAndPrintTest, ExportFailuresAreToldNamingTheFileAndCancelWritesNothing) {
    TempDirectory dir;
    ModalAnswer messages([](wxDialog&) { return wxID_OK; });
    // An empty answer is a cancel: the export fails but no message is shown.
    EXPECT_FALSE(exportTo("", 0));
    EXPECT_TRUE(messages.titles.empty());

    // The parent directories do not exist, so the write fails. The one message names the failure
    // under "Export view", and no partial file is left behind.
    wxString const unwritable = wxString::FromUTF8(dir.path) + "/missing/dir/map.png";
    EXPECT_FALSE(exportTo(unwritable, 0));
    ASSERT_EQ(1u, messages.titles.size());
    EXPECT_EQ("Export view", messages.titles[0]);
    EXPECT_FALSE(wxFileName::FileExists(unwritable));

    // A width one pixel above `MAX_DEVICE_SIZE` must be refused before anything is written. The
    // sink collects the diagnostics this refusal produces.
    model->ctx.deviceWidth = RenderingContext::MAX_DEVICE_SIZE + 1;
    CollectingDiagnosticSink sink;
    wxString const tooLarge = wxString::FromUTF8(dir.path) + "/large.png";
    EXPECT_FALSE(exportTo(tooLarge, 0));
    EXPECT_EQ(2u, messages.titles.size());
    EXPECT_FALSE(wxFileName::FileExists(tooLarge));
}

// The printout reuses the shared GL canvas, the copied model and the offscreen renderer, and must
// leave the model's device size as it found it.
TEST_F(MapExportAndPrintTest, ThePrintoutHasOnePageAndRefusesWhatItCannotPrint) {
    MapPrintOut printout(GlTestSupport::canvas(), *model, sites, nullptr, offscreen->renderer(), L"Tamberin map");
    EXPECT_EQ(wxString("Tamberin map"), printout.GetTitle());
    int minPage, maxPage, from, to;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    // For positive page numbers, a product of 1 means minPage, maxPage, from and to are all 1: a
    // single page.
    EXPECT_EQ(1, minPage * maxPage * from * to);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));

    CollectingDiagnosticSink sink;
    // No DC has been set yet, so printing page 1 must fail.
    EXPECT_FALSE(printout.OnPrintPage(1));  // no device context

    wxBitmap page(300, 600, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    // A zero page width is rejected, and the exact error text is checked in the sink.
    printout.SetPageSizePixels(0, 600);
    EXPECT_FALSE(printout.OnPrintPage(1));
    EXPECT_TRUE(sink.contains("ERROR: a page of 0 x 600 pixels cannot be printed"));

    // Without a labelled view the current area is printed, the model unchanged.
    printout.SetPageSizePixels(300, 600);
    int const width = model->ctx.deviceWidth;
    int const height = model->ctx.deviceHeight;
    ASSERT_TRUE(printout.OnPrintPage(1));
    // The bitmap is deselected from the memory DC before it is converted, so that the drawing is
    // finished and the bitmap is free to use.
    dc.SelectObject(wxNullBitmap);
    EXPECT_EQ(width, model->ctx.deviceWidth);
    EXPECT_EQ(height, model->ctx.deviceHeight);
    wxImage printed = page.ConvertToImage();
    // A 300x600 page is taller in shape than the map, so the map spans the full width (x = 0) with
    // red bands above and below it. The checks sample the middle column of each band.
    MapPrintOut::Placement p = MapPrintOut::fitIntoPage(width, height, 300, 600);
    EXPECT_EQ(0, p.x);
    // Page red above and below the map, the map across the whole width.
    EXPECT_EQ(255, printed.GetRed(150, p.y / 2));
    EXPECT_EQ(0, printed.GetGreen(150, p.y / 2));
    EXPECT_NE(0, printed.GetGreen(150, p.y + p.height / 2) + printed.GetBlue(150, p.y + p.height / 2));
    EXPECT_EQ(255, printed.GetRed(150, p.y + p.height + (600 - p.y - p.height) / 2));
}

}  // namespace

// The Print and Export commands of the File menu on the real main window.

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/print.h>

#include "app/MainMapView.h"
#include "render/MapModel.h"
#include "shell/MyFrame.h"
#include "shell/PrintRunner.h"
#include "shell/ShellIds.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/AnsweredFilePathChooser.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/ModalAnswer.h"
#include "views/OverlayViewManager.h"

namespace {

// Prints on a memory device context of the given page size, as the toolkit's
// printer drives a printout, or answers as a cancelled print dialog.
class MemoryPrintRunner : public PrintRunner {
public:
    MemoryPrintRunner(int width, int height, bool cancel = false) : width(width), height(height), cancel(cancel) {
        install(this);
    }
    ~MemoryPrintRunner() override { install(nullptr); }

    Result run(wxPrinter&, wxWindow*, wxPrintout& printout) override {
        ++runs;
        if (cancel) return CANCELLED;
        wxBitmap page(std::max(width, 1), std::max(height, 1), 24);
        wxMemoryDC dc(page);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(width, height);
        printout.OnPreparePrinting();
        printout.OnBeginPrinting();
        bool printed = printout.OnBeginDocument(1, 1) && printout.OnPrintPage(1);
        printout.OnEndDocument();
        printout.OnEndPrinting();
        dc.SelectObject(wxNullBitmap);
        return printed ? PRINTED : FAILED;
    }

    int runs = 0;

private:
    int width;
    int height;
    bool cancel;
};

std::string magic(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    char bytes[4] = {};
    in.read(bytes, 4);
    return std::string(bytes, 4);
}

}  // namespace

class ShellPrintTest : public ShellTest {
protected:
    bool labelsPlaced() {
        MainMapModel& main = app->getMainMapView()->mainMapModel;
        return main.viewManager.isCurrentViewLabelized(&main.overlayViewModel);
    }
};

TEST_F(ShellPrintTest, PrintingGivesTheMainCanvasItsSizeBackAndFailuresAreShown) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000));
    MapModel& model = *app->getMapModel();
    MainMapView* view = app->getMainMapView();
    // No new labelling from here on: the printed one keeps the old map size.
    view->mainMapModel.viewManager.stopLabelizationThread();
    int const labelledWidth = model.ctx.deviceWidth;
    app->getFrame()->SetSize(wxSize(1100, 760));
    ASSERT_TRUE(pumpUntil([&] { return model.ctx.deviceWidth != labelledWidth; }, 5000));
    wxSize canvas = view->GetClientSize();
    ASSERT_EQ(canvas.x, model.ctx.deviceWidth);

    struct Case {
        char const* step;
        int pageWidth, pageHeight;
        bool cancel;
        bool message;
    } const cases[] = {
        {"printed", 600, 800, false, false},
        {"page of size 0", 0, 800, false, true},
        {"dialog cancelled", 600, 800, true, false},
    };
    for (Case const& c : cases) {
        CollectingDiagnosticSink lines;
        MemoryPrintRunner runner(c.pageWidth, c.pageHeight, c.cancel);
        ModalAnswer answer([](wxDialog&) { return wxID_OK; });
        command(ORVANTIS_MENU_PRINT_ID);
        EXPECT_EQ(1, runner.runs) << c.step;
        EXPECT_EQ(canvas.x, model.ctx.deviceWidth) << c.step;
        EXPECT_EQ(canvas.y, model.ctx.deviceHeight) << c.step;
        ASSERT_EQ(c.message ? 1u : 0u, answer.titles.size()) << c.step;
        if (c.message) {
            EXPECT_EQ(std::string(wxGetTranslation("Printing").utf8_str()), answer.titles[0]);
        }
    }
}

TEST_F(ShellPrintTest, ExportWritesTheWindowsMapInTheChosenFormatAndReportsFailures) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000));
    MapModel& model = *app->getMapModel();
    int const width = model.ctx.deviceWidth;
    int const height = model.ctx.deviceHeight;
    double const x = model.ctx.x, y = model.ctx.y, upp = model.ctx.upp;
    int const year = model.year;
    std::string dir = scratch.path;

    struct Case {
        char const* step;
        std::string chosen;
        int filter;
        std::string written;  // empty: nothing written
        char const* magic;
        bool message;
    } const cases[] = {
        {"png", dir + "/map.png", 0, dir + "/map.png", "\x89PNG", false},
        {"jpeg", dir + "/map.jpg", 1, dir + "/map.jpg", "\xff\xd8\xff", false},
        {"bmp, whatever the filter", dir + "/map.bmp", 0, dir + "/map.bmp", "BM", false},
        {"no extension: the filter's", dir + "/plain", 1, dir + "/plain.jpg", "\xff\xd8\xff", false},
        {"unwritable place", dir + "/missing/map.png", 0, "", nullptr, true},
        {"cancelled", "", 0, "", nullptr, false},
    };
    for (Case const& c : cases) {
        AnsweredFilePathChooser chooser(
            [&c](FilePathRequest const&) { return FilePathChoice{wxString::FromUTF8(c.chosen), c.filter}; });
        ModalAnswer answer([](wxDialog&) { return wxID_OK; });
        command(ORVANTIS_MENU_EXPORT_ID);
        ASSERT_EQ(1u, chooser.requests.size()) << c.step;
        EXPECT_EQ(wxGetTranslation("TamberinView.png"), chooser.requests[0].defaultFile);
        EXPECT_EQ(0, chooser.requests[0].filterIndex);
        EXPECT_EQ(c.message ? 1u : 0u, answer.titles.size()) << c.step;
        if (!c.written.empty()) {
            EXPECT_EQ(std::string(c.magic), magic(c.written).substr(0, std::string(c.magic).size())) << c.step;
            wxImage image(wxString::FromUTF8(c.written));
            ASSERT_TRUE(image.IsOk()) << c.step;
            EXPECT_EQ(wxSize(width, height), image.GetSize()) << c.step;
        }
        // The map is not moved by an export.
        EXPECT_EQ(width, model.ctx.deviceWidth);
        EXPECT_EQ(height, model.ctx.deviceHeight);
        EXPECT_EQ(x, model.ctx.x);
        EXPECT_EQ(y, model.ctx.y);
        EXPECT_EQ(upp, model.ctx.upp);
        EXPECT_EQ(year, model.year);
    }
    struct stat info;
    EXPECT_NE(0, stat((dir + "/missing").c_str(), &info));
}

// The Print and Export commands of the File menu on the real main window.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/print.h>

#include "app/MainMapView.h"
#include "dialogs/ViewComboBox.h"
#include "render/MapModel.h"
#include "shell/MyFrame.h"
#include "shell/PrintRunner.h"
#include "shell/ShellIds.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/AnsweredFilePathChooser.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/ModalAnswer.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"

namespace {

// Prints on a memory device context of the given page size, as the toolkit's
// printer drives a printout, or answers as a cancelled print dialog.
class MemoryPrintRunner : public PrintRunner {
public:
    // Installs itself as the print runner for its lifetime, and the destructor removes it, so each
    // case's runner is active only within its own scope.
    MemoryPrintRunner(int width, int height, bool cancel = false) : width(width), height(height), cancel(cancel) {
        install(this);
    }
    ~MemoryPrintRunner() override { install(nullptr); }

    Result run(wxPrinter&, wxWindow*, wxPrintout& printout) override {
        ++runs;
        // A cancelled dialog counts as a run but draws nothing and leaves printedPage as it was.
        if (cancel) return CANCELLED;
        // Kept at least 1 by 1 so the memory DC has a bitmap to draw on, while the printout is
        // still told the real page size, 0 included.
        wxBitmap page(std::max(width, 1), std::max(height, 1), 24);
        wxMemoryDC dc(page);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(width, height);
        // Calls the printout's hooks in the order the toolkit's printer does: prepare, begin
        // printing, begin the document, the one page, then the matching ends.
        printout.OnPreparePrinting();
        printout.OnBeginPrinting();
        // The page counts as printed only if both the document and the page succeed; the end calls
        // run either way.
        bool printed = printout.OnBeginDocument(1, 1) && printout.OnPrintPage(1);
        printout.OnEndDocument();
        printout.OnEndPrinting();
        // Deselects the bitmap before converting it, so the drawing is in the bitmap that is read.
        dc.SelectObject(wxNullBitmap);
        printedPage = page.ConvertToImage();
        return printed ? PRINTED : FAILED;
    }

    int runs = 0;
    wxImage printedPage;  // the last page as printed

private:
    int width;
    int height;
    bool cancel;
};

// Returns the first 4 bytes; a shorter or missing file gives zero bytes in their place.
std::string magic(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    char bytes[4] = {};
    in.read(bytes, 4);
    return std::string(bytes, 4);
}

}  // namespace

// Adds access to the main map's model and labelling. It also drives the main map as the toolkit
// would: mouse drags, wheel notches, a choice in the view chooser, and an export read back.
class ShellPrintTest : public ShellTest {
protected:
    MainMapModel& mainModel() { return app->getMainMapView()->mainMapModel; }
    bool labelsPlaced() { return mainModel().viewManager.isCurrentViewLabelized(&mainModel().overlayViewModel); }
    // The labelling the view manager would use; it can have been made for another area or zoom
    // than the shown one.
    LabelizedView const* bestLabelling() {
        return mainModel().viewManager.getBestLabelizedView(&mainModel().overlayViewModel);
    }

    // Mouse input on the main map, as the toolkit delivers it.
    void mouse(wxEventType type, int x, int y) {
        MainMapView* view = app->getMainMapView();
        wxMouseEvent event(type);
        event.SetEventObject(view);
        event.m_x = x;
        event.m_y = y;
        // The left button counts as down for every event but the release, so the motions form a
        // drag.
        event.m_leftDown = type != wxEVT_LEFT_UP;
        view->GetEventHandler()->ProcessEvent(event);
        pump(20);
    }
    // A drag with the hand tool, the start-up tool.
    void drag(int x0, int y0, int x1, int y1) {
        mouse(wxEVT_LEFT_DOWN, x0, y0);
        // Passes through the midpoint, so the map sees two moves.
        mouse(wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2);
        mouse(wxEVT_MOTION, x1, y1);
        mouse(wxEVT_LEFT_UP, x1, y1);
    }
    // One notch of the wheel at (x, y), as the toolkit reports it.
    void wheelNotch(int x, int y) {
        MainMapView* view = app->getMainMapView();
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(view);
        event.m_x = x;
        event.m_y = y;
        // A rotation equal to the delta is one notch.
        event.m_wheelRotation = 120;
        event.m_wheelDelta = 120;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        view->GetEventHandler()->ProcessEvent(event);
        pump(20);
    }
    // Picks item in the current-view chooser above the map.
    void chooseView(int item) {
        auto* box = dynamic_cast<ViewComboBox*>(wxWindow::FindWindowById(ORVANTIS_VIEW_COMBO_ID, app->getFrame()));
        ASSERT_NE(nullptr, box);
        ASSERT_LT(item, int(box->GetCount()));
        // Setting the selection sends no event, so the test builds the combo box event that a
        // user's choice would send.
        box->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(item);
        box->GetEventHandler()->ProcessEvent(event);
        pump(20);
    }
    // The window's map as the Export command writes it to a PNG file at path.
    wxImage exported(std::string const& path) {
        // Answers the export's file dialog with path and the first filter; a failed export gives
        // an image that is not ok.
        AnsweredFilePathChooser chooser(
            [&path](FilePathRequest const&) { return FilePathChoice{wxString::FromUTF8(path), 0}; });
        command(ORVANTIS_MENU_EXPORT_ID);
        return wxImage(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    }
};

TEST_F(ShellPrintTest, PrintingGivesTheMainCanvasItsSizeBackAndFailuresAreShown) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000));
    MapModel& model = *app->getMapModel();
    MainMapView* view = app->getMainMapView();
    // No new labelling from here on: the printed labels keep the old map size.
    view->mainMapModel.viewManager.stopLabelizationThread();
    int const labelledWidth = model.ctx.deviceWidth;
    // Resizing the frame changes the canvas; the wait makes sure the model has the new size before
    // printing.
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
        // In every case, the failing page of size 0 and the cancelled dialog included, printing
        // ends with the model back at the canvas size.
        EXPECT_EQ(1, runner.runs) << c.step;
        EXPECT_EQ(canvas.x, model.ctx.deviceWidth) << c.step;
        EXPECT_EQ(canvas.y, model.ctx.deviceHeight) << c.step;
        // Only the page of size 0 brings up a message, titled Printing; a cancelled dialog brings
        // none.
        ASSERT_EQ(c.message ? 1u : 0u, answer.titles.size()) << c.step;
        if (c.message) {
            EXPECT_EQ(std::string(wxGetTranslation("Printing").utf8_str()), answer.titles[0]);
        }
    }
}

// Labels are reused after a small move or zoom and when a custom view is
// chosen, so the best labelling's area is not the one shown: the page must
// still hold the window's map, as exported, and the main map stay put.
TEST_F(ShellPrintTest, PrintingPutsTheWindowsMapOnThePageAndLeavesTheMapWhereItIs) {
    ASSERT_TRUE(start());
    MapModel& model = *app->getMapModel();
    // Into the map, where it can be moved, with labels of its own.
    mainModel().zoomIn(PixelVector(model.ctx.deviceWidth / 2, model.ctx.deviceHeight / 2));
    ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000));

    struct Case {
        char const* step;
        std::function<void()> act;  // what the user does before printing
    } const cases[] = {
        {"small pan",
         [&] {
             int const x = model.ctx.deviceWidth / 2, y = model.ctx.deviceHeight / 2;
             drag(x, y, x + 60, y);
         }},
        {"wheel notch", [&] { wheelNotch(model.ctx.deviceWidth / 2, model.ctx.deviceHeight / 2); }},
        {"custom view chosen",
         [&] {
             // A view of another pixel size and zoom than the window's.
             MapModel settings(model);
             // 400 by 300, and 1.5 times the shown units per pixel, kept about the shown centre.
             settings.ctx.setDeviceSize(400, 300);
             UnitVector const centre(model.ctx.x + 0.5 * model.ctx.width, model.ctx.y + 0.5 * model.ctx.height);
             settings.ctx.setZoomUpp(centre, 1.5 * model.ctx.upp, true);
             mainModel().createNewView("Umland", &settings);
             ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000));
             // Switches to item 0 and waits for its labels, then to item 1, after which a custom
             // view must be current.
             chooseView(0);
             ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000));
             chooseView(1);
             ASSERT_NE(nullptr, mainModel().overlayViewModel.currentView);
         }},
    };
    int index = 0;
    for (Case const& c : cases) {
        c.act();
        // An assertion inside the lambda returns only from the lambda, so its failure is checked
        // here.
        ASSERT_FALSE(HasFatalFailure()) << c.step;
        ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000)) << c.step;
        LabelizedView const* labelling = bestLabelling();
        ASSERT_NE(nullptr, labelling) << c.step;
        UnitRectangle const& labelled = labelling->getViewArea();
        // The labelling counts as reused when its area's origin or its zoom differ from what is
        // shown.
        bool const reused = labelled.x != model.ctx.x || labelled.y != model.ctx.y ||
                            labelling->getZoomUpp() != model.ctx.upp;
        ASSERT_TRUE(reused) << c.step << ": the labelling was made for the area shown";

        int const width = model.ctx.deviceWidth, height = model.ctx.deviceHeight;
        double const x = model.ctx.x, y = model.ctx.y, upp = model.ctx.upp;
        int const year = model.year;
        // Exports first, to a new file for each case, so the page has an image of the same map to
        // be compared against.
        wxImage const window = exported(scratch.file("window" + std::to_string(index++) + ".png"));
        ASSERT_TRUE(window.IsOk()) << c.step;

        // A page of the map's size: the image is drawn on it unscaled.
        MemoryPrintRunner runner(width, height);
        command(ORVANTIS_MENU_PRINT_ID);
        ASSERT_EQ(1, runner.runs) << c.step;
        ASSERT_EQ(wxSize(width, height), runner.printedPage.GetSize()) << c.step;
        ASSERT_EQ(window.GetSize(), runner.printedPage.GetSize()) << c.step;
        int differing = 0;
        for (int i = 0; i < width * height; ++i) {
            // Compares the 3 RGB bytes of each pixel; wxImage keeps no alpha in this data.
            differing += std::memcmp(window.GetData() + 3 * i, runner.printedPage.GetData() + 3 * i, 3) != 0;
        }
        EXPECT_EQ(0, differing) << c.step << ": pixels of the page unlike the exported window";

        // Printing must leave the size, origin, zoom and year as they were.
        EXPECT_EQ(width, model.ctx.deviceWidth) << c.step;
        EXPECT_EQ(height, model.ctx.deviceHeight) << c.step;
        EXPECT_EQ(x, model.ctx.x) << c.step;
        EXPECT_EQ(y, model.ctx.y) << c.step;
        EXPECT_EQ(upp, model.ctx.upp) << c.step;
        EXPECT_EQ(year, model.year) << c.step;
    }
}

TEST_F(ShellPrintTest, ExportWritesTheWindowsMapInTheChosenFormatAndReportsFailures) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(pumpUntil([this] { return labelsPlaced(); }, 10000));
    MapModel& model = *app->getMapModel();
    // The map's state before any export, compared after each case.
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
    // The cases run in order. PNG comes first, then JPEG by filter 1, then BMP, chosen by the
    // name's extension over filter 0. Next comes a name without extension that gets filter 1's
    // extension. A path in a missing directory must bring one message and write nothing. Last, an
    // empty answer acts as a cancel with no message.
    for (Case const& c : cases) {
        AnsweredFilePathChooser chooser(
            [&c](FilePathRequest const&) { return FilePathChoice{wxString::FromUTF8(c.chosen), c.filter}; });
        ModalAnswer answer([](wxDialog&) { return wxID_OK; });
        command(ORVANTIS_MENU_EXPORT_ID);
        ASSERT_EQ(1u, chooser.requests.size()) << c.step;
        // Every request offers the same translated default name and the first filter.
        EXPECT_EQ(wxGetTranslation("TamberinView.png"), chooser.requests[0].defaultFile);
        EXPECT_EQ(0, chooser.requests[0].filterIndex);
        EXPECT_EQ(c.message ? 1u : 0u, answer.titles.size()) << c.step;
        if (!c.written.empty()) {
            // Only the signature's length is compared, since the helper reads 4 bytes and some
            // signatures are shorter.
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
    // The failed export did not create the missing directory.
    EXPECT_NE(0, stat((dir + "/missing").c_str(), &info));
}

/*
 * Google Test cases for the CursorManager singleton. They check that it hands out the same manager
 * and the same cursor per slot and survives repeated destroy calls. They check that each missing
 * icon or about image is reported once and left unset. They also check that makeCursor still
 * returns a usable cursor when its image file is unreadable or absent. The fixture skips without a
 * display, or fails when a display is required, and installs a collecting diagnostic sink. It also
 * registers a PNG handler if none exists and destroys the manager around each test, so every test
 * builds it anew.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include <wx/image.h>

#include "core/Paths.h"
#include "dialogs/CursorManager.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/TempDirectory.h"

namespace {

class CursorManagerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!GlTestSupport::displayAvailable()) {
            // GTEST_FAIL returns from SetUp, so when a display is required the test fails instead
            // of reaching the skip.
            if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for cursors";
            GTEST_SKIP() << "no display for cursors";
        }
        sink.reset(new CollectingDiagnosticSink());
        // Destroying first makes getCursorManager build a fresh manager inside the test instead of
        // reusing one from an earlier test.
        CursorManager::destroy();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
            wxImage::AddHandler(new wxPNGHandler());
        }
    }
    void TearDown() override {
        CursorManager::destroy();
        // Restores the resources directory found by default, which the image test overrides.
        setResourcesDirectory(findResourcesDirectory());
        sink.reset();
    }
    // A small PNG at path.
    static void writePng(std::string const& path) {
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), 200, 30, 30);
        // ASSERT_TRUE in this void helper returns only from the helper, so the calling test goes
        // on even after a failed save.
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG)) << path;
    }
    // Keeps the lines of the installed resources' missing images off the output.
    std::unique_ptr<CollectingDiagnosticSink> sink;
};

TEST_F(CursorManagerTest, OneManagerHandsOutTheSameCursorOfEachSlot) {
    CursorManager* manager = CursorManager::getCursorManager();
    EXPECT_EQ(manager, CursorManager::getCursorManager());
    for (int slot = 0; slot < ORVANTIS_CURSOR_COUNT; ++slot) {
        ASSERT_NE(manager->cursors[slot], nullptr) << slot;
        EXPECT_TRUE(manager->cursors[slot]->IsOk()) << slot;
        EXPECT_EQ(manager->cursors[slot], CursorManager::getCursorManager()->cursors[slot]) << slot;
    }
    // The default arrow and the information tool's arrow look alike but are two cursors.
    EXPECT_NE(manager->cursors[CURSOR_DEFAULT], manager->cursors[CURSOR_SELECT]);

    // Two destroy calls in a row must not fail, and getCursorManager afterwards builds a new,
    // non-null manager.
    CursorManager::destroy();
    CursorManager::destroy();
    EXPECT_NE(CursorManager::getCursorManager(), nullptr);
}

// Whether the icon and the about image exist under the resources directory,
// and what the manager then holds and reports.
TEST_F(CursorManagerTest, MissingImagesAreReportedOnceEachAndNotSet) {
    struct Case {
        bool icon;
        bool about;
    };
    // The cases are both images missing, icon only, and both present.
    for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        TempDirectory resources;
        mkdir(resources.file("icons").c_str(), 0700);
        mkdir(resources.file("doc").c_str(), 0700);
        if (c.icon) {
            writePng(resources.file("icons/tamberin.png"));
        }
        if (c.about) {
            writePng(resources.file("doc/about.png"));
        }
        setResourcesDirectory(resources.path);
        // Each case has a fresh sink, made before the rebuild, so the counts below cover that
        // build only.
        CollectingDiagnosticSink lines;
        CursorManager::destroy();
        CursorManager* manager = CursorManager::getCursorManager();
        EXPECT_EQ(manager->icon->IsOk(), c.icon);
        EXPECT_EQ(manager->aboutBitmap->IsOk(), c.about);
        EXPECT_EQ(lines.count("WARNING: cannot read the application icon image " + resources.file("icons/tamberin.png")),
                  c.icon ? 0 : 1);
        EXPECT_EQ(lines.count("WARNING: cannot read the about image " + resources.file("doc/about.png")),
                  c.about ? 0 : 1);
        // The total number of lines equals the number of missing images: 2 in the first case and 0
        // in the last.
        EXPECT_EQ(lines.lines().size(), std::size_t(!c.icon) + std::size_t(!c.about));
    }
}

TEST_F(CursorManagerTest, CursorFromAnImageOrTheStockCursorWhenItCannotBeRead) {
    TempDirectory files;
    writePng(files.file("zoom.png"));
    // A file holding plain text gives an image that cannot be read, just as an absent file does.
    files.write("broken.png", "not a picture");
    struct Case {
        std::string file;
        bool imageRead;
    };
    for (Case const& c : {Case{files.file("zoom.png"), true}, Case{files.file("broken.png"), false},
                          Case{files.file("missing.png"), false}}) {
        CollectingDiagnosticSink lines;
        wxImage image;
        // The image comes back loaded only when the file could be read. The cursor is owned here
        // and must be usable in every case.
        std::unique_ptr<wxCursor> cursor(CursorManager::makeCursor(CURSOR_ZOOM, c.file.c_str(), image));
        ASSERT_NE(cursor, nullptr) << c.file;
        EXPECT_TRUE(cursor->IsOk()) << c.file;
        EXPECT_EQ(image.IsOk(), c.imageRead) << c.file;
        EXPECT_EQ(lines.count("WARNING: cannot read the cursor image " + c.file), c.imageRead ? 0 : 1) << c.file;
    }
}

}  // namespace

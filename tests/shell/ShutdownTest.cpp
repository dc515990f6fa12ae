// Shutdown: the bookmarks file in the user data directory, the worker, and
// the cases where the file or the directory cannot be used.

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/weakref.h>

#include "app/MainMapView.h"
#include "data/Constants.h"
#include "shell/MyFrame.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "views/BookmarksFile.h"
#include "views/CustomSites.h"
#include "views/Site.h"

namespace {

std::string fileContent(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Two bookmarks with fractional places, which a German number format would
// change; six significant digits, as the file keeps them.
void addBookmarks(CustomSites& sites) {
    sites.addSite(1300, nullptr, "Kloster Ä", UnitVector(12345.5, -7654.25), SYMBOL_SQUARE, true, 12,
                  OrvantisRGBColor(0.25f, 0.5f, 0.75f));
    sites.addSite(0, nullptr, "Furt", UnitVector(-1.5, 2.125), SYMBOL_CIRCLE, false, 7,
                  OrvantisRGBColor(1.0f, 0.0f, 0.125f));
}

void expectSameBookmarks(CustomSites const& expected, CustomSites const& actual) {
    for (int slice = 0; slice < CustomSites::CENTURY_COUNT; ++slice) {
        ASSERT_EQ(expected.yearSites[slice].size(), actual.yearSites[slice].size()) << "slice " << slice;
        for (std::size_t i = 0; i < expected.yearSites[slice].size(); ++i) {
            Site const& e = *expected.yearSites[slice][i];
            Site const& a = *actual.yearSites[slice][i];
            EXPECT_EQ(e.name, a.name);
            EXPECT_EQ(e.year, a.year);
            EXPECT_DOUBLE_EQ(e.location.x, a.location.x) << e.name;
            EXPECT_DOUBLE_EQ(e.location.y, a.location.y) << e.name;
            EXPECT_EQ(e.symbol, a.symbol);
            EXPECT_EQ(e.drawArrow, a.drawArrow);
            EXPECT_EQ(e.size, a.size);
            EXPECT_FLOAT_EQ(e.color.red, a.color.red);
            EXPECT_FLOAT_EQ(e.color.blue, a.color.blue);
        }
    }
}

}  // namespace

// First run: no user data directory yet. Quit and the close box lead to the same shutdown.
TEST_F(ShellTest, ShutdownWritesTheBookmarksThatReadBackTheSameUnderTheGermanLocale) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Quit command");
        std::string file = userDataDirectory() + "/" + BOOKMARK_FILENAME_USERDATA_RELATIVE;
        std::remove(file.c_str());
        rmdir(userDataDirectory().c_str());
        ASSERT_TRUE(start());
        addBookmarks(app->getCustomSites());
        MainMapView* view = app->getMainMapView();
        EXPECT_TRUE(view->mainMapModel.viewManager.isLabelizationRunning());
        wxWeakRef<wxFrame> frame(app->getFrame());
        if (closeBox) {
            app->getFrame()->Close();
        } else {
            command(wxID_EXIT);
        }
        // The frame goes at the next idle time; the worker has stopped already.
        EXPECT_FALSE(view->mainMapModel.viewManager.isLabelizationRunning());
        ASSERT_TRUE(pumpUntil([&frame] { return !frame; }, 5000));

        struct stat info;
        ASSERT_EQ(0, stat(userDataDirectory().c_str(), &info));
        EXPECT_EQ(0700u, info.st_mode & 0777);
        // Still under the program's German locale, as the next start-up reads it.
        ASSERT_NE(nullptr, wxGetLocale());
        EXPECT_EQ("de", wxGetLocale()->GetCanonicalName().Left(2));
        CustomSites readBack;
        EXPECT_TRUE(BookmarksFile(file).read(readBack));
        expectSameBookmarks(app->getCustomSites(), readBack);
        finish();
    }
}

// A home directory with letters outside ASCII: the file written at shutdown is the one read at start-up.
TEST_F(ShellTest, BookmarksComeBackAtTheNextStartUnderANonAsciiHome) {
    std::string strange = home.file("Jürgen Größe");
    ASSERT_EQ(0, mkdir(strange.c_str(), 0700));
    setenv("HOME", strange.c_str(), 1);
    ASSERT_TRUE(start());
    addBookmarks(app->getCustomSites());
    quit();
    CustomSites expected;
    addBookmarks(expected);
    finish();
    ASSERT_TRUE(start());
    expectSameBookmarks(expected, app->getCustomSites());
}

// An unreadable bookmarks file is set aside at start-up and kept: shutdown writes a new one beside it.
TEST_F(ShellTest, AnUnreadableBookmarksFileIsKept) {
    ASSERT_EQ(0, mkdir(userDataDirectory().c_str(), 0700));
    std::string file = userDataDirectory() + "/" + BOOKMARK_FILENAME_USERDATA_RELATIVE;
    std::string damaged = "this is not a bookmarks file\n\x01\x02";
    std::ofstream(file, std::ios::binary) << damaged;
    CollectingDiagnosticSink lines;
    ASSERT_TRUE(start());
    addBookmarks(app->getCustomSites());
    quit();
    EXPECT_EQ(damaged, fileContent(file + ".unreadable"));
    CustomSites readBack;
    EXPECT_TRUE(BookmarksFile(file).read(readBack));
    EXPECT_EQ(1u, readBack.yearSites[13].size());
}

// A user data directory that cannot be made: one error line, and the shutdown goes on.
TEST_F(ShellTest, AUserDataDirectoryThatCannotBeMadeIsReportedAndShutdownGoesOn) {
    std::string notADirectory = home.file("plain-file");
    std::ofstream(notADirectory) << "x";
    setenv("HOME", notADirectory.c_str(), 1);
    ASSERT_TRUE(start());
    addBookmarks(app->getCustomSites());
    CollectingDiagnosticSink lines;
    quit();
    EXPECT_EQ(1, lines.count("ERROR: cannot create the user data directory " + notADirectory +
                             "/.tamberin; the bookmarks are not saved"));
}

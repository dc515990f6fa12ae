// The bookmarks file on disk: replaced only by a complete, checked file, and
// never lost when it cannot be read.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "data/Constants.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/TempDirectory.h"
#include "views/BookmarksFile.h"
#include "views/CustomSites.h"
#include "views/Site.h"

namespace {

int sitesIn(CustomSites const& sites) {
    int n = 0;
    for (auto const& slice : sites.yearSites) n += static_cast<int>(slice.size());
    return n;
}

void addBookmarks(CustomSites& store, int count) {
    for (int i = 0; i < count; ++i) {
        store.addSite(100 * (i % 21), nullptr, "b" + std::to_string(i), UnitVector(i, -i), SYMBOL_CIRCLE, true, 4,
                      BLACK_COLOR);
    }
}

TEST(BookmarksFileTest, WrittenFileReadsBackAndLeavesNoTemporaryFile) {
    CollectingDiagnosticSink diagnostics;
    TempDirectory dir;
    CustomSites store;
    addBookmarks(store, 3);
    std::string view = "a view";
    store.addSite(0, &view, "not general", UnitVector(), SYMBOL_CIRCLE, true, 4, BLACK_COLOR);
    BookmarksFile file(dir.file(BOOKMARK_FILENAME_USERDATA_RELATIVE));
    ASSERT_TRUE(file.write(store));
    EXPECT_FALSE(dir.exists(BOOKMARK_FILENAME_USERDATA_RELATIVE + ".new"));

    CustomSites loaded;
    BookmarksFile again(dir.file(BOOKMARK_FILENAME_USERDATA_RELATIVE));
    EXPECT_TRUE(again.read(loaded));
    EXPECT_EQ(3, sitesIn(loaded));
    EXPECT_TRUE(diagnostics.lines().empty());

    // No file yet: no bookmarks and no message.
    CustomSites none;
    EXPECT_TRUE(BookmarksFile(dir.file("missing.obf")).read(none));
    EXPECT_EQ(0, sitesIn(none));
    EXPECT_TRUE(diagnostics.lines().empty());
}

TEST(BookmarksFileTest, FailedWriteKeepsTheOldFile) {
    CollectingDiagnosticSink diagnostics;
    TempDirectory dir;
    std::string const name = BOOKMARK_FILENAME_USERDATA_RELATIVE;
    dir.write(name, "old content");
    // The temporary file cannot be made: its name is taken by a directory.
    ASSERT_EQ(0, ::mkdir(dir.file(name + ".new").c_str(), 0700));
    CustomSites store;
    addBookmarks(store, 2);
    EXPECT_FALSE(BookmarksFile(dir.file(name)).write(store));
    EXPECT_EQ("old content", dir.read(name));
    EXPECT_EQ(1, diagnostics.count("ERROR: Bookmarks not saved"));
}

TEST(BookmarksFileTest, UnreadableFileIsSetAsideAndNeverOverwritten) {
    CollectingDiagnosticSink diagnostics;
    TempDirectory dir;
    std::string const name = BOOKMARK_FILENAME_USERDATA_RELATIVE;
    CustomSites store;
    addBookmarks(store, 2);
    ASSERT_TRUE(BookmarksFile(dir.file(name)).write(store));
    std::string const damaged = dir.read(name) + "s-1\n";
    dir.write(name, damaged);
    // A file set aside before keeps its name.
    dir.write(name + ".unreadable", "earlier");

    CustomSites loaded;
    BookmarksFile file(dir.file(name));
    EXPECT_FALSE(file.read(loaded));
    EXPECT_EQ(2, sitesIn(loaded)) << "the sound records before the damage are kept";
    EXPECT_EQ(dir.file(name + ".unreadable1"), file.getSetAsidePath());
    EXPECT_EQ(damaged, dir.read(name + ".unreadable1"));
    EXPECT_EQ("earlier", dir.read(name + ".unreadable"));
    EXPECT_EQ(1, diagnostics.count("kept as"));

    // Saving at shutdown writes a new file; the damaged one stays aside.
    EXPECT_TRUE(file.write(loaded));
    CustomSites saved;
    EXPECT_TRUE(BookmarksFile(dir.file(name)).read(saved));
    EXPECT_EQ(2, sitesIn(saved));
    EXPECT_EQ(damaged, dir.read(name + ".unreadable1"));
}

}  // namespace

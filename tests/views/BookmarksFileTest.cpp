// The bookmarks file on disk: replaced only by a complete, checked file, and
// never lost when it cannot be read.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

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

// A bookmarks file as the reports gave it: a sound bookmark, then one with
// the given symbol size and colour components, as stored.
std::string soundThenHostile(std::string const& size, std::string const& colour) {
    std::string const sound = "s2\ns0\ns5\nAlpha\ni1300\no0\nd1713790.0\nd5460690.0\ni0\nb1\ni4\n"
                              "w3\n0.54902\n0.0313726\n0.0509804\nf-1\n";
    return sound + "s2\ns1\ns7\nHostile\ni1300\no0\nd1713790.0\nd5460690.0\ni0\nb1\ni" + size + "\nw3\n" +
           colour + "f-1\n";
}

// A symbol size outside the bookmark dialog's range is damage: the record is
// dropped and the file set aside. A colour outside 0..1 is clamped: the
// bookmark stays and is saved with the clamped colour.
TEST(BookmarksFileTest, HostileSizeIsRefusedAndHostileColourClamped) {
    CollectingDiagnosticSink diagnostics;
    std::string const soundColour = "0.54902\n0.0313726\n0.0509804\n";
    struct Case {
        char const* name;
        std::string content;
        bool hostileKept;
        OrvantisRGBColor hostileColour;
    };
    std::vector<Case> const cases = {
        {"size-int-max.obf", soundThenHostile("2147483647", soundColour), false, {}},
        {"size-negative.obf", soundThenHostile("-100000", soundColour), false, {}},
        {"size 1e8", soundThenHostile("100000000", soundColour), false, {}},
        {"colour-out-of-range.obf", soundThenHostile("4", "1e+30\n-1e+30\n3e+38\n"), true, {1.0f, 0.0f, 1.0f}},
        {"colour a little out", soundThenHostile("30", "1.5\n-0.25\n0.5\n"), true, {1.0f, 0.0f, 0.5f}},
    };
    std::string const name = BOOKMARK_FILENAME_USERDATA_RELATIVE;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        diagnostics.clear();
        TempDirectory dir;
        dir.write(name, c.content);
        CustomSites loaded;
        BookmarksFile file(dir.file(name));
        EXPECT_EQ(c.hostileKept, file.read(loaded));
        ASSERT_EQ(c.hostileKept ? 2u : 1u, loaded.yearSites[13].size());
        EXPECT_EQ("Alpha", loaded.yearSites[13][0]->name);
        if (!c.hostileKept) {
            EXPECT_EQ(dir.file(name + ".unreadable"), file.getSetAsidePath());
            EXPECT_EQ(c.content, dir.read(name + ".unreadable")) << "set aside as it was";
            EXPECT_EQ(1, diagnostics.count("ERROR: Damaged bookmark record"));
            continue;
        }
        Site const* hostile = loaded.yearSites[13][1];
        EXPECT_EQ(c.hostileColour.red, hostile->color.red);
        EXPECT_EQ(c.hostileColour.green, hostile->color.green);
        EXPECT_EQ(c.hostileColour.blue, hostile->color.blue);
        EXPECT_TRUE(file.getSetAsidePath().empty());
        EXPECT_TRUE(diagnostics.lines(DiagnosticLevel::Error).empty());
        EXPECT_EQ(1, diagnostics.count("WARNING: Bookmark colour outside 0..1"));

        // Saved and read again, the clamped colour stays and warns no more.
        ASSERT_TRUE(file.write(loaded));
        diagnostics.clear();
        CustomSites again;
        EXPECT_TRUE(BookmarksFile(dir.file(name)).read(again));
        ASSERT_EQ(2u, again.yearSites[13].size());
        EXPECT_EQ(c.hostileColour.red, again.yearSites[13][1]->color.red);
        EXPECT_TRUE(diagnostics.lines().empty());
    }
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

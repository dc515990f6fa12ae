// The bookmarks file on disk: replaced only by a complete, checked file, and
// never lost when it cannot be read.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/TempDirectory.h"
#include "views/BookmarksFile.h"
#include "views/CustomSites.h"
#include "views/Site.h"
#include "views/TextOrvantisReader.h"
#include "views/OrvantisIO.h"

namespace {

int sitesIn(CustomSites const& sites) {
    int n = 0;
    for (auto const& slice : sites.yearSites) n += static_cast<int>(slice.size());
    return n;
}

void addBookmarks(CustomSites& store, int count, std::string const& prefix = "b") {
    for (int i = 0; i < count; ++i) {
        store.addSite(100 * (i % 21), nullptr, prefix + std::to_string(i), UnitVector(i, -i), SYMBOL_CIRCLE, true, 4,
                      BLACK_COLOR);
    }
}

// A file-size limit for this process while it lives: a write beyond it fails
// as on a full disk (with the signal it would raise ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        ::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    sighandler_t previousHandler = SIG_DFL;
};

TEST(BookmarksFileTest, WrittenFileReadsBackAndLeavesNoTemporaryFile) {
    CollectingDiagnosticSink diagnostics;
    TempDirectory dir;
    CustomSites store;
    addBookmarks(store, 3);
    std::string view = "a view";
    store.addSite(0, &view, "not general", UnitVector(), SYMBOL_CIRCLE, true, 4, BLACK_COLOR);
    BookmarksFile file(dir.file(BOOKMARK_FILENAME_USERDATA_RELATIVE));
    mode_t const previousMask = ::umask(022);
    ASSERT_TRUE(file.write(store));
    ::umask(previousMask);
    EXPECT_EQ(std::vector<std::string>{BOOKMARK_FILENAME_USERDATA_RELATIVE}, dir.names());
    struct stat info;
    ASSERT_EQ(0, ::stat(file.getPath().c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 0777) << "the mode of a new file under the user's mask";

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

// A name near the file system's limit is a valid target: the temporary file
// beside it must fit as well.
TEST(BookmarksFileTest, NamesUpToTheLongestAreSavedAndLeaveNoOtherFile) {
    CollectingDiagnosticSink diagnostics;
    // The temporary name's cut falls inside a character here.
    std::string umlauts = "a";
    for (int i = 0; i < 127; ++i) umlauts += "\xc3\xbc";
    struct Case {
        char const* name;
        std::string file;
    };
    std::vector<Case> const cases = {
        {"234 bytes", std::string(230, 'v') + ".tcv"},
        {"235 bytes", std::string(231, 'v') + ".tcv"},
        {"250 bytes", std::string(246, 'v') + ".tcv"},
        {"255 bytes", std::string(251, 'v') + ".tcv"},
        {"255 bytes, two-byte characters", umlauts},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        CustomSites store;
        addBookmarks(store, 2);
        dir.write(c.file, "old content");
        ASSERT_TRUE(BookmarksFile(dir.file(c.file)).write(store));
        EXPECT_EQ(std::vector<std::string>{c.file}, dir.names());
        CustomSites loaded;
        EXPECT_TRUE(BookmarksFile(dir.file(c.file)).read(loaded));
        EXPECT_EQ(2, sitesIn(loaded));
    }
    EXPECT_TRUE(diagnostics.lines().empty());
}

TEST(BookmarksFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    CollectingDiagnosticSink diagnostics;
    TempDirectory dir;
    std::string const name = BOOKMARK_FILENAME_USERDATA_RELATIVE;
    dir.write(name, "old content");
    CustomSites store;
    addBookmarks(store, 2);
    {
        // The new file is made, then cannot take its records.
        FileSizeLimit full(16);
        EXPECT_FALSE(BookmarksFile(dir.file(name)).write(store));
    }
    EXPECT_EQ("old content", dir.read(name));
    EXPECT_EQ(std::vector<std::string>{name}, dir.names());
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

// In a shared folder a link may wait at the name the temporary file once had
// ("<file>.new"): writing neither follows it nor publishes it.
TEST(BookmarksFileTest, LinkAtTheOldTemporaryNameIsNotFollowed) {
    CollectingDiagnosticSink diagnostics;
    std::string const name = BOOKMARK_FILENAME_USERDATA_RELATIVE;
    for (bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        TempDirectory dir;
        if (!dangling) dir.write("elsewhere", "not yours");
        ASSERT_EQ(0, ::symlink(dir.file("elsewhere").c_str(), dir.file(name + ".new").c_str()));
        CustomSites store;
        addBookmarks(store, 2);
        EXPECT_TRUE(BookmarksFile(dir.file(name)).write(store));

        EXPECT_EQ(!dangling, dir.exists("elsewhere"));
        if (!dangling) {
            EXPECT_EQ("not yours", dir.read("elsewhere"));
        }
        struct stat info;
        ASSERT_EQ(0, ::lstat(dir.file(name + ".new").c_str(), &info));
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays where it was";
        ASSERT_EQ(0, ::lstat(dir.file(name).c_str(), &info));
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "the bookmarks file is a file of its own";
        CustomSites loaded;
        EXPECT_TRUE(BookmarksFile(dir.file(name)).read(loaded));
        EXPECT_EQ(2, sitesIn(loaded));
    }
}

// Reads the bookmarks file as a start would, without setting anything aside:
// whether it holds exactly count bookmarks, all written by one writer (their
// names start with the writer's prefix and a dash).
bool holdsOneWritersBookmarks(std::string const& path, int count) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    TextOrvantisReader reader(in);
    CustomSites loaded;
    OrvantisIO(OrvantisIO::CURRENT_VERSION).readGeneralCustomSites(reader, loaded);
    if (reader.hasFailed() || sitesIn(loaded) != count) return false;
    std::string writer = loaded.yearSites[0].at(0)->name;
    writer = writer.substr(0, writer.find('-'));
    for (auto const& slice : loaded.yearSites) {
        for (Site const* site : slice) {
            if (site->name.rfind(writer + "-", 0) != 0) return false;
        }
    }
    return true;
}

// Two instances that quit together: two processes write their own bookmarks
// over the same file again and again while this one reads it back. Every
// read-back finds one writer's complete file, and so does the next start.
TEST(BookmarksFileTest, TwoWritersAtOnceNeverPublishADamagedFile) {
    CollectingDiagnosticSink diagnostics;
    TempDirectory dir;
    std::string const path = dir.file(BOOKMARK_FILENAME_USERDATA_RELATIVE);
    // Large enough that a write takes a while, few enough writes to stay fast.
    int const bookmarks = 200;
    int const writes = 150;
    std::vector<pid_t> writers;
    for (char const* prefix : {"first", "second"}) {
        pid_t pid = ::fork();
        if (pid == 0) {
            CustomSites store;
            addBookmarks(store, bookmarks, std::string(prefix) + "-");
            BookmarksFile file(path);
            int failed = 0;
            for (int i = 0; i < writes; ++i) failed += file.write(store) ? 0 : 1;
            ::_exit(failed == 0 ? 0 : 1);
        }
        ASSERT_GT(pid, 0) << "cannot start a writer";
        writers.push_back(pid);
    }

    int readBacks = 0;
    int damaged = 0;
    int failedWriters = 0;
    while (!writers.empty()) {
        struct stat info;
        if (::stat(path.c_str(), &info) == 0) {
            ++readBacks;
            if (!holdsOneWritersBookmarks(path, bookmarks)) ++damaged;
        }
        for (auto writer = writers.begin(); writer != writers.end();) {
            int status = 0;
            if (::waitpid(*writer, &status, WNOHANG) == *writer) {
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWriters;
                writer = writers.erase(writer);
            } else {
                ++writer;
            }
        }
    }
    EXPECT_EQ(0, damaged) << "damaged read-backs of " << readBacks;
    EXPECT_EQ(0, failedWriters) << "every write succeeds";
    EXPECT_TRUE(holdsOneWritersBookmarks(path, bookmarks));
    EXPECT_EQ(std::vector<std::string>{BOOKMARK_FILENAME_USERDATA_RELATIVE}, dir.names());
}

// White space after the last record, as a hand edit leaves it, ends the file
// as its end does; a record cut short after it is still damage.
TEST(BookmarksFileTest, WhiteSpaceAfterTheLastRecordEndsTheFile) {
    CollectingDiagnosticSink diagnostics;
    std::string const name = BOOKMARK_FILENAME_USERDATA_RELATIVE;
    struct Case {
        char const* name;
        std::string tail;
        bool whole;
    };
    std::vector<Case> const cases = {
        {"trailing-blank-line.obf", "\n", true},
        {"a space", " ", true},
        {"blank lines, tab and carriage return", "\n\n \t\r\n", true},
        {"a record cut short after a blank line", "\ns2\n", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        diagnostics.clear();
        TempDirectory dir;
        CustomSites store;
        addBookmarks(store, 3);
        ASSERT_TRUE(BookmarksFile(dir.file(name)).write(store));
        std::string const content = dir.read(name) + c.tail;
        dir.write(name, content);

        CustomSites loaded;
        BookmarksFile file(dir.file(name));
        EXPECT_EQ(c.whole, file.read(loaded));
        EXPECT_EQ(3, sitesIn(loaded));
        if (c.whole) {
            EXPECT_TRUE(diagnostics.lines().empty());
            EXPECT_EQ(std::vector<std::string>{name}, dir.names()) << "nothing set aside";
            EXPECT_EQ(content, dir.read(name));
        } else {
            EXPECT_EQ(1, diagnostics.count("ERROR: Damaged bookmark record"));
            EXPECT_EQ(content, dir.read(name + ".unreadable"));
        }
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

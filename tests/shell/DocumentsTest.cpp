// The Help menu's documents: opened by the desktop's opener with the path as
// one argument, never through a shell; every failure shown to the user.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include "core/Paths.h"
#include "shell/MyFrame.h"
#include "shell/ShellIds.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ModalAnswer.h"

namespace {

// A missing file reads as empty, which the waits below rely on before the opener has run.
std::string fileContent(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

TEST_F(ShellTest, DocumentsOpenWithTheirPathAsOneArgumentAndFailuresAreShown) {
    // A resources path that a shell would split, unquote and run a command from.
    resources = makeResources("res dir 'single' \"double\" $(touch pwned) `touch pwned2`");
    // The stand-in opener records its arguments, one per line, and exits with $OPENER_STATUS.
    std::string bin = scratch.file("bin");
    ASSERT_EQ(0, mkdir(bin.c_str(), 0700));
    std::string record = scratch.file("record");
    {
        std::ofstream script(bin + "/xdg-open");
        // The script appends the argument count and then each argument on its own line, so a path
        // passed whole reads as "1" followed by the path.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$OPENER_RECORD\"\nexit \"$OPENER_STATUS\"\n";
    }
    chmod((bin + "/xdg-open").c_str(), 0700);
    std::string savedPath = std::getenv("PATH");
    // Put first on PATH so that the opener found by name is this script.
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    setenv("OPENER_RECORD", record.c_str(), 1);
    char* cwd = get_current_dir_name();
    std::string savedDirectory = cwd;
    std::free(cwd);
    // Runs from the scratch directory, where a shell running the commands embedded in the resource
    // path would create the files checked at the end.
    ASSERT_EQ(0, chdir(scratch.path.c_str()));
    ASSERT_TRUE(start());

    struct Case {
        char const* step;
        int id;
        char const* file;
        bool present;
        char const* status;
        bool shown;  // a message box
    } const cases[] = {
        {"user guide", wxID_HELP, "user_guide.pdf", true, "0", false},
        {"bibliography", ORVANTIS_MENU_BIBLIOGRAPHY_ID, "bibliography.pdf", true, "0", false},
        {"licence", ORVANTIS_MENU_LICENCE_ID, "licence.pdf", true, "0", false},
        {"opener fails", ORVANTIS_MENU_LICENCE_ID, "licence.pdf", true, "3", true},
        {"missing document", wxID_HELP, "user_guide.pdf", false, "0", true},
    };
    for (Case const& c : cases) {
        std::string path = resources + "/doc/" + c.file;
        if (c.present) {
            // A stub with a PDF header is enough, since the opener only records the path.
            std::ofstream(path) << "%PDF-1.4\n";
        } else {
            std::remove(path.c_str());
        }
        // Cleared so that each case sees only its own run of the opener.
        std::remove(record.c_str());
        setenv("OPENER_STATUS", c.status, 1);
        // Answers any modal dialog with OK and records its title, so a message box neither blocks
        // nor goes unnoticed.
        ModalAnswer answer([](wxDialog&) { return wxID_OK; });
        command(c.id);
        if (c.present) {
            // Waits for the opener's record and, when a message is expected, for the message too.
            pumpUntil([&] { return !fileContent(record).empty() && (!c.shown || !answer.titles.empty()); }, 5000);
            EXPECT_EQ("1\n" + path + "\n", fileContent(record)) << c.step;
        } else {
            // Nothing should run, so there is nothing to wait for; the fixed pump gives a wrongly
            // started opener time to write.
            pump(200);
            EXPECT_EQ("", fileContent(record)) << c.step << ": the opener ran without a document";
        }
        pump(50);
        EXPECT_EQ(c.shown ? 1u : 0u, answer.titles.size()) << c.step;
    }
    EXPECT_NE(0, access("pwned", F_OK));
    EXPECT_NE(0, access("pwned2", F_OK));
    ASSERT_EQ(0, chdir(savedDirectory.c_str()));
    setenv("PATH", savedPath.c_str(), 1);
}

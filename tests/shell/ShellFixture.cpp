/*
 * Runs the whole atlas application inside the test program and cleans up after it. SetUp points
 * HOME at a temporary directory and builds a private resources tree, after saving both environment
 * values. start makes a MyApp, runs its start-up and pumps events until the frame is on screen.
 * quit and command drive that frame with menu events, and finish deletes the application. Each
 * time a MyApp is made or deleted, the toolkit's current application instance is put back
 * afterwards. TearDown quits a still-running application and then restores the environment.
 */
#include "tests/support/EventPump.h"
#include "tests/shell/ShellFixture.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/wfstream.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "core/Paths.h"
#include "shell/MyFrame.h"
#include "tests/support/GlTestSupport.h"

void ShellTest::SetUp() {
    // With no display the test is skipped, unless the environment demands a display; then it fails
    // instead.
    if (!GlTestSupport::displayAvailable()) {
        if (GlTestSupport::displayRequired()) GTEST_FAIL() << "no display for the atlas window";
        GTEST_SKIP() << "no display for the atlas window";
    }
    char const* h = std::getenv("HOME");
    // An unset variable is saved as an empty string, and TearDown writes back that same string.
    savedHome = h ? h : "";
    char const* r = std::getenv("TAMBERIN_RESOURCES_DIR");
    savedResources = r ? r : "";
    setenv("HOME", home.path.c_str(), 1);
    // The program's own name names the user data directory; the toolkit asks the current application.
    wxTheApp->SetAppName("tamberin");
    // makeResources links files from savedResources, so it must run after that value is saved
    // above.
    resources = makeResources("resources");
}

void ShellTest::TearDown() {
    // The quit step is skipped when start-up failed (no frame) or a test already shut the
    // application down.
    if (app && app->getFrame() && !app->isShutDown()) {
        quit();
    }
    finish();
    setenv("HOME", savedHome.c_str(), 1);
    setenv("TAMBERIN_RESOURCES_DIR", savedResources.c_str(), 1);
    // Also hands the restored directory to the program's own path code, not only to the
    // environment.
    setResourcesDirectory(savedResources);
}

std::string ShellTest::makeResources(std::string const& name) {
    std::string dir = scratch.file(name);
    mkdir(dir.c_str(), 0700);
    std::string const& build = savedResources;
    // A data directory of its own, the build's files linked into it, so that
    // a test can add or leave out the splash image.
    mkdir((dir + "/data").c_str(), 0700);
    if (DIR* data = opendir((build + "/data").c_str())) {
        while (dirent* entry = readdir(data)) {
            std::string name = entry->d_name;
            // splash.png is left out, so a plain start-up reports a missing splash image; a test
            // can add one with writePng.
            if (name == "." || name == ".." || name == "splash.png") continue;
            EXPECT_EQ(0, symlink((build + "/data/" + name).c_str(), (dir + "/data/" + name).c_str()));
        }
        closedir(data);
    }
    // The catalogue this tree builds.
    if (access(TESTS_SHELL_CATALOGUE, F_OK) == 0) {
        // The locale entry is linked only when the build produced a catalogue.
        EXPECT_EQ(0, symlink(TESTS_SHELL_CATALOGUE, (dir + "/locale").c_str()));
    }
    mkdir((dir + "/doc").c_str(), 0700);
    // Start-up reads this variable, so later starts in the same test use this tree.
    setenv("TAMBERIN_RESOURCES_DIR", dir.c_str(), 1);
    return dir;
}

bool ShellTest::start() {
    // Any earlier application is deleted first, so a test can call start more than once.
    finish();
    wxAppConsole* current = wxAppConsole::GetInstance();
    app.reset(new MyApp());
    wxAppConsole::SetInstance(current);
    bool started = app->OnInit();
    if (started) {
        wxFrame* frame = app->getFrame();
        // The wait result is not checked; the extra 100 ms lets events queued after showing the
        // frame run.
        pumpUntil([frame] { return frame->IsShownOnScreen(); }, 5000);
        pump(100);
    }
    return started;
}

void ShellTest::quit() {
    // The weak reference becomes null once the frame is destroyed, which happens in the idle time
    // after the exit command.
    wxWeakRef<wxFrame> frame(app->getFrame());
    command(wxID_EXIT);
    EXPECT_TRUE(pumpUntil([&frame] { return !frame; }, 5000)) << "the main frame was not deleted";
}

void ShellTest::finish() {
    if (app) {
        wxAppConsole* current = wxAppConsole::GetInstance();
        app.reset();
        wxAppConsole::SetInstance(current);
    }
}

void ShellTest::command(int id, bool checked) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(app->getFrame());
    // checked reaches handlers through SetInt, as a toggled check item would send it.
    event.SetInt(checked ? 1 : 0);
    app->getFrame()->GetEventHandler()->ProcessEvent(event);
}

bool ShellTest::writePng(std::string const& path, int w, int h) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 200, 100, 50);
    wxPNGHandler handler;
    wxFileOutputStream out(wxString::FromUTF8(path));
    // The handler is used directly, so it does not have to be registered with wxImage first.
    return out.IsOk() && handler.SaveFile(&image, out, false);
}

void ShellTest::pump(int milliseconds) {
    pumpEvents(milliseconds);
}

bool ShellTest::pumpUntil(std::function<bool()> const& done, int timeoutMilliseconds) {
    return pumpEventsUntil(done, timeoutMilliseconds);
}

#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "shell/MyApp.h"
#include "tests/support/TempDirectory.h"

// The whole atlas started as the program starts it, over the default sample
// atlas, with HOME in a temporary directory (the user data directory is
// $HOME/.tamberin) and a resources directory of its own whose "data" holds
// the build's files but no splash image. The application object is made beside the test program's own,
// which stays the toolkit's current one.
class ShellTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A resources directory named name under a temporary directory, holding
    // the build's data (and catalogue when there is one).
    std::string makeResources(std::string const& name);
    // Makes a new application object and runs its start-up; false when the
    // start-up failed.
    bool start();
    // Closes the main frame as the Quit command does and waits until it is deleted.
    void quit();
    // Deletes the application object.
    void finish();

    // Sends a menu command to the main frame, as a chosen item does.
    void command(int id, bool checked = false);

    // A w x h PNG image at path, written without registering the toolkit's
    // PNG handler (start-up registers it).
    static bool writePng(std::string const& path, int w, int h);

    static void pump(int milliseconds);
    static bool pumpUntil(std::function<bool()> const& done, int timeoutMilliseconds);

    std::string userDataDirectory() const { return home.path + "/.tamberin"; }

    TempDirectory home;
    TempDirectory scratch;
    std::string resources;
    std::unique_ptr<MyApp> app;

private:
    std::string savedHome;
    std::string savedResources;
};

/*
 * Sets up the environment and toolkit for a test program, runs every test, then tears down in
 * reverse. The toolkit is started only when DISPLAY is set and wxEntryStart succeeds. That outcome
 * is passed to GlTestSupport, so drawing tests skip or fail without a display.
 */
#include "tests/support/WxTestMain.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "core/Paths.h"
#include "core/Texts.h"
#include "render/StyleTables.h"
#include "tests/support/GlTestSupport.h"

namespace {

// An assertion would otherwise open a modal box that blocks the run.
void failOnAssertion(wxString const& file, int line, wxString const& function, wxString const& condition,
                     wxString const& message) {
    ADD_FAILURE() << "toolkit assertion at " << file.utf8_str() << ":" << line << " in " << function.utf8_str()
                  << ": " << condition.utf8_str() << " " << message.utf8_str();
}

}  // namespace

int runWxTests(int argc, char** argv, WxTestDefaults const& defaults) {
    // gtest strips its own flags from argc and argv before the toolkit sees them.
    testing::InitGoogleTest(&argc, argv);
    // Overwrite flag 0 keeps any value the environment already has.
    setenv("TAMBERIN_TEST_DATA", defaults.testData, 0);
    setenv("TAMBERIN_RESOURCES_DIR", defaults.resources, 0);
    if (defaults.referenceVariable) {
        setenv(defaults.referenceVariable, defaults.references, 0);
    }
    // GDK is forced onto X11 unless told otherwise, matching the GLX calls in GlTestSupport.
    setenv("GDK_BACKEND", "x11", 0);
    // The path is relative to the working directory the tests run in.
    readStyleFile("../style.csv");
    bool display = std::getenv("DISPLAY") != nullptr;
    if (display) {
        wxApp::SetInstance(new wxApp());
    }
    if (display && !wxEntryStart(argc, argv)) {
        display = false;
    }
    setResourcesDirectory(findResourcesDirectory());
    // A toolkit warning would otherwise become a modal dialog that never closes.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxSetAssertHandler(failOnAssertion);
    initTexts();
    GlTestSupport::setDisplayAvailable(display);
    int result = RUN_ALL_TESTS();
    // Runs before wxEntryCleanup because destroying the frame needs the toolkit; without a display
    // there is nothing to free.
    GlTestSupport::shutdown();
    if (display) {
        wxEntryCleanup();
    }
    return result;
}

#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "core/Paths.h"
#include "core/Texts.h"
#include "render/StyleTables.h"
#include "tests/support/GlTestSupport.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Defaults for runs outside ctest; the environment wins.
    setenv("TAMBERIN_TEST_DATA", TESTS_VIEWS_TEST_DATA, 0);
    setenv("TAMBERIN_RESOURCES_DIR", TESTS_VIEWS_RESOURCES, 0);
    setenv("TAMBERIN_VIEWS_REFERENCE_DIR", TESTS_VIEWS_REFERENCES, 0);
    setenv("GDK_BACKEND", "x11", 0);
    readStyleFile("../style.csv");
    bool display = std::getenv("DISPLAY") != nullptr;
    if (display) {
        wxApp::SetInstance(new wxApp());
    }
    if (display && !wxEntryStart(argc, argv)) {
        display = false;
    }
    setResourcesDirectory(findResourcesDirectory());
    // A wx warning would otherwise become a modal dialog that never closes.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    initTexts();
    GlTestSupport::setDisplayAvailable(display);
    int result = RUN_ALL_TESTS();
    GlTestSupport::shutdown();
    if (display) {
        wxEntryCleanup();
    }
    return result;
}

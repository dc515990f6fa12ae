/*
 * Sets up a windowed benchmark process: option pairs override the default directories, then the
 * toolkit starts with a fresh app instance. Logging, styles, resources and texts are installed
 * only once the start succeeds. running records that success so the destructor cleans up only what
 * was started.
 */
#include "support/BenchProgram.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "core/Paths.h"
#include "core/Texts.h"
#include "render/StyleTables.h"

BenchProgram::BenchProgram(int& argc, char** argv, char const* name, std::string resources, std::string large)
    : resources(std::move(resources)), large(std::move(large)) {
    // Options are read as pairs from argv[1]; a last word without a value is ignored, and a
    // repeated option keeps its later value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--resources") {
            this->resources = argv[i + 1];
        } else if (arg == "--large") {
            this->large = argv[i + 1];
        }
    }
    // The last argument 0 keeps any GDK_BACKEND already set.
    setenv("GDK_BACKEND", "x11", 0);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s: no display (run it under xvfb-run)\n", name);
        return;
    }
    running = true;
    // SetActiveTarget returns the previous log target, which is deleted here.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    readStyleFile("../style.csv");
    setResourcesDirectory(this->resources);
    initTexts();
}

BenchProgram::~BenchProgram() {
    if (running) {
        wxEntryCleanup();
    }
}

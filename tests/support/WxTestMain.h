#pragma once

// The main of the test programs that open windows: it starts the toolkit when
// a display is there, sends the toolkit's log to standard error and fails the
// running test on a toolkit assertion (so no modal box can block a run), reads
// the style tables, sets the resource paths and the texts, then runs the tests.
// Each default is set only where the environment has no value of its own.
struct WxTestDefaults {
    char const* testData;        // TAMBERIN_TEST_DATA
    char const* resources;       // TAMBERIN_RESOURCES_DIR
    char const* referenceVariable;  // the name of the reference-image variable, or null
    char const* references;      // its value
};

int runWxTests(int argc, char** argv, WxTestDefaults const& defaults);

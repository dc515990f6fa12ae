/*
 * Runs the dialog tests through runWxTests, given their data, resource and reference locations.
 */
#include "tests/support/WxTestMain.h"

int main(int argc, char** argv) {
    return runWxTests(argc, argv, {TESTS_DIALOGS_TEST_DATA, TESTS_DIALOGS_RESOURCES, "TAMBERIN_REFERENCE_DIR",
                                   TESTS_DIALOGS_REFERENCES});
}

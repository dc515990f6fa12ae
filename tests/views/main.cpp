/*
 * Runs the view tests through the shared wx test runner with this suite's directories.
 */
#include "tests/support/WxTestMain.h"

int main(int argc, char** argv) {
    return runWxTests(argc, argv, {TESTS_VIEWS_TEST_DATA, TESTS_VIEWS_RESOURCES, "TAMBERIN_VIEWS_REFERENCE_DIR",
                                   TESTS_VIEWS_REFERENCES});
}

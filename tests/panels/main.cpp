/*
 * Runs the panel tests through runWxTests with their data, resource and reference directories.
 */
#include "tests/support/WxTestMain.h"

int main(int argc, char** argv) {
    return runWxTests(argc, argv, {TESTS_PANELS_TEST_DATA, TESTS_PANELS_RESOURCES, "TAMBERIN_REFERENCE_DIR",
                                   TESTS_PANELS_REFERENCES});
}

/*
 * Sets TAMBERIN_DAMAGED_DIR unless the environment already has it, then hands the run to the
 * shared wx test main.
 */
#include <cstdlib>

#include "tests/support/WxTestMain.h"

int main(int argc, char** argv) {
    setenv("TAMBERIN_DAMAGED_DIR", TESTS_RENDER_DAMAGED, 0);
    return runWxTests(argc, argv, {TESTS_RENDER_TEST_DATA, TESTS_RENDER_RESOURCES, "TAMBERIN_REFERENCE_DIR",
                                   TESTS_RENDER_REFERENCES});
}

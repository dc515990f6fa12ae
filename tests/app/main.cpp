/*
 * Starts the app tests through runWxTests with the app's test data, resource and reference
 * settings.
 */
#include "tests/support/WxTestMain.h"

int main(int argc, char** argv) {
    return runWxTests(argc, argv,
                      {TESTS_APP_TEST_DATA, TESTS_APP_RESOURCES, "TAMBERIN_REFERENCE_DIR", TESTS_APP_REFERENCES});
}

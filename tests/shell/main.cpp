/*
 * Runs the shell tests with the shell's test data and resource directories and no reference-image
 * variable.
 */
#include "tests/support/WxTestMain.h"

int main(int argc, char** argv) {
    return runWxTests(argc, argv, {TESTS_SHELL_TEST_DATA, TESTS_SHELL_RESOURCES, nullptr, nullptr});
}

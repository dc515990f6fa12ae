#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test (GUI and OpenGL ones under
# Xvfb); then runs the label engine's and the views' tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
build="${BUILD_DIR:-$here/build}"
export GDK_BACKEND=x11
export LC_ALL=C.UTF-8
# Under Xvfb every OpenGL test must draw: one that cannot fails instead of skipping.
export TAMBERIN_REQUIRE_DISPLAY=1
jobs=$(nproc 2>/dev/null || echo 2)
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" "$@"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tamberin-ccache}"
export CCACHE_NOHASHDIR=1
sanitized="${SANITIZE_BUILD_DIR:-$here/build-sanitize}"
cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERIN_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > /dev/null
cmake --build "$sanitized" --target tests_pal tests_views
"$sanitized/tests/pal/tests_pal" --gtest_brief=1
# The OpenGL driver's own allocations are not ours to report.
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$sanitized/tests/views/tests_views" --gtest_brief=1

# The labelling worker's tests once more under ThreadSanitizer, in a build of
# their own (OpenGL under Xvfb, as above).
tsan="${TSAN_BUILD_DIR:-$here/build-tsan}"
cmake -S "$here" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_CXX_FLAGS=-fsanitize=thread \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread > /dev/null
cmake --build "$tsan" --target tests_views
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/tools/tsan.supp" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tsan/tests/views/tests_views" --gtest_brief=1 --gtest_filter='ViewManagerTest.*:PlacedLabelsTest.*:CustomSitesTest.*'

#!/usr/bin/env bash
# Sets up the machine and builds (tools/setup.sh), then in turn:
#   1. runs every test (GUI and OpenGL ones under Xvfb);
#   2. builds the whole project and its tests again with AddressSanitizer and
#      UndefinedBehaviorSanitizer (TAMBERIN_SANITIZE) and runs every test there;
#   3. builds the views' tests with ThreadSanitizer and runs the labelling
#      worker's tests there;
#   4. builds the fuzz targets with clang (TAMBERIN_FUZZ), runs each seed of
#      fuzz/corpus/<target>/ on its own, then fuzzes each target for a bounded time;
#   5. builds the atlas on the large sample atlas named as an atlas of one's own
#      (TAMBERIN_ATLAS_FILE), starts it and checks its minimap and about images
#      are its own; checks that a plain file and a wrong key stop the
#      configuration; switches the tree back to the sample atlas and checks one
#      build gives the program the sample's minimap images.
# Any failing test, sanitizer report, fuzz finding or own-atlas check fails the
# command; the fuzz findings are left in the fuzz build's findings/ folder.
#
# Arguments go to both ctest runs. Environment: BUILD_DIR, SANITIZE_BUILD_DIR,
# TSAN_BUILD_DIR, FUZZ_BUILD_DIR, OWN_ATLAS_BUILD_DIR (build trees), BUILD_JOBS (parallel compile jobs),
# FUZZ_SECONDS (fuzzing time per target, 25 by default; 0 runs the seeds only).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

started=$(date +%s)
stage_start=$started
timings=()
stage_done() {
  local now
  now=$(date +%s)
  timings+=("$(printf '%-34s %5d s' "$1" $((now - stage_start)))")
  stage_start=$now
}
print_timings() {
  echo "== Stages of the test command"
  printf '   %s\n' "${timings[@]}"
  printf '   %-34s %5d s\n' "total" $(($(date +%s) - started))
}

"$here/tools/setup.sh"
stage_done "setup and build"

build="${BUILD_DIR:-$here/build}"
sanitized="${SANITIZE_BUILD_DIR:-$here/build-sanitize}"
fuzzing="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tamberin-ccache}"
export CCACHE_NOHASHDIR=1
# Build trees beside build/ share its compiled objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
export GDK_BACKEND=x11
export LC_ALL=C.UTF-8
# Under Xvfb every OpenGL test must draw: one that cannot fails instead of skipping.
export TAMBERIN_REQUIRE_DISPLAY=1
jobs=$(nproc 2>/dev/null || echo 2)
build_jobs=()
[ -z "${BUILD_JOBS:-}" ] || build_jobs=(-j "$BUILD_JOBS")

run_suite() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$1" --output-on-failure --timeout 900 -j "$jobs" "${@:2}"
}

echo "== Tests"
run_suite "$build" "$@"
stage_done "tests"

# Sanitizer reports are fatal; leaks are reported except those inside the
# system's GUI and graphics libraries (tools/lsan.supp).
# intercept_tls_get_addr=0: this libasan takes the 16 bytes before a thread's
# dynamically allocated TLS block that starts 16 bytes into a page for the
# header glibc 2.19 to 2.24 put there; now they are the allocator's chunk
# header, and the leak checker's tracer scans the made-up range and crashes at
# exit ("Tracer caught signal 11"). The OpenGL driver's compiler library gets
# such a block on the main thread, so about one drawing test program in 256
# failed. Every other such block it records with no size and reaches through
# the thread's TLS vector anyway, so the setting loses no scanning.
# tests/sanitizer checks the setting.
export ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1:detect_leaks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"

echo "== Sanitized build"
# The atlases and drawing files are the normal build's: generating them again
# under the sanitizers would take minutes and give the same files.
# -O1 -g1 compiles 2.5 times faster than -O2 -g and still gives whole stacks.
quick_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
             "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
cmake -S "$here" -B "$sanitized" -G Ninja "${quick_flags[@]}" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DTAMBERIN_SANITIZE=ON -DTAMBERIN_BUILD_BENCH=OFF -DTAMBERIN_REUSE_GENERATED_DATA="$build" > /dev/null
cmake --build "$sanitized" "${build_jobs[@]}"
stage_done "sanitized build"
echo "== Tests under AddressSanitizer and UBSan"
run_suite "$sanitized" "$@"
stage_done "sanitized tests"

echo "== The labelling worker's tests under ThreadSanitizer"
tsan="${TSAN_BUILD_DIR:-$here/build-tsan}"
cmake -S "$here" -B "$tsan" -G Ninja "${quick_flags[@]}" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DTAMBERIN_BUILD_BENCH=OFF -DTAMBERIN_REUSE_GENERATED_DATA="$build" > /dev/null
cmake --build "$tsan" --target tests_views "${build_jobs[@]}"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/tools/tsan.supp" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tsan/tests/views/tests_views" --gtest_brief=1 --gtest_filter='ViewManagerTest.*:PlacedLabelsTest.*:CustomSitesTest.*'
stage_done "thread-sanitized build and tests"

echo "== Fuzz targets"
cmake -S "$here" -B "$fuzzing" -G Ninja "${quick_flags[@]}" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAMBERIN_FUZZ=ON -DTAMBERIN_BUILD_TESTS=OFF \
  -DTAMBERIN_BUILD_BENCH=OFF -DTAMBERIN_REUSE_GENERATED_DATA="$build" > /dev/null
cmake --build "$fuzzing" --target fuzz_targets "${build_jobs[@]}"
stage_done "fuzz build"

fuzz_seconds="${FUZZ_SECONDS:-25}"
findings="$fuzzing/findings"
mkdir -p "$findings"
failed=()
for seeds in "$here"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  program="$fuzzing/fuzz/$target"
  if [ ! -x "$program" ]; then
    failed+=("$target: no fuzz program for the corpus")
    continue
  fi
  # The target's own output is closed off; sanitizer and fuzzer reports stay.
  options=(-timeout=10 -rss_limit_mb=2048 -close_fd_mask=3)
  [ ! -f "$here/fuzz/$target.dict" ] || options+=("-dict=$here/fuzz/$target.dict")
  log="$findings/$target.log"
  : > "$log"
  bad=0
  # Each seed on its own first: a driver fault can hide behind the state
  # that the inputs before it left.
  for seed in "$seeds"*; do
    if ! "$program" "${options[@]}" "$seed" >> "$log" 2>&1; then
      failed+=("$target: fails on the seed $seed")
      bad=1
    fi
  done
  if [ $bad -eq 0 ] && [ "$fuzz_seconds" -gt 0 ]; then
    work="$fuzzing/corpus/$target"
    mkdir -p "$work"
    if ! "$program" "${options[@]}" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" "$work" "$seeds" >> "$log" 2>&1; then
      failed+=("$target: $(grep -ho "Test unit written to .*" "$log" | tail -1 || true)")
      bad=1
    fi
    runs=$(grep -ho "stat::number_of_executed_units: *[0-9]*" "$log" | tail -1 | grep -o "[0-9]*$" || true)
    echo "fuzz: $target: ${runs:-?} runs in $fuzz_seconds s"
  fi
  if [ $bad -ne 0 ]; then
    echo "fuzz: $target: FINDING (log: $log)"
    grep -h -m1 -A25 -E "^==[0-9]+==ERROR|runtime error|ERROR: libFuzzer" "$log" || tail -25 "$log"
  fi
done
stage_done "fuzzing"

echo "== An atlas of one's own"
# The large sample atlas named through TAMBERIN_ATLAS_FILE: the program built
# on it starts as a user starts it, and its minimap and about images are its own.
own="${OWN_ATLAS_BUILD_DIR:-$here/build-own-atlas}"
own_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
          -DTAMBERIN_BUILD_TESTS=OFF -DTAMBERIN_BUILD_BENCH=OFF)
cmake --build "$build" --target sample_atlas_large "${build_jobs[@]}" > /dev/null
large=$(ls "$build"/bench-data/large/tamberin_*)

# A file the key does not open stops the configuration with one message naming
# the file and both settings.
#   key_check_stops NAME FILE [CMAKE ARGUMENTS]
key_check_stops() {
  local name=$1 file=$2 log="$own-key-check/$1.log" message
  if cmake -S "$here" -B "$own-key-check/tree" "${own_args[@]}" -DTAMBERIN_ATLAS_FILE="$file" "${@:3}" \
      > "$log" 2>&1; then
    failed+=("atlas of one's own: configuring on $file ($name) did not stop")
    return
  fi
  message=$(tr -s ' \n' '  ' < "$log")
  if [ "$(grep -c "^CMake Error" "$log")" -ne 1 ] || [[ "$message" != *"TAMBERIN_ATLAS_FILE: $file does not open"* ]] ||
     [[ "$message" != *TAMBERIN_DB_KEY* ]]; then
    failed+=("atlas of one's own: configuring on $file ($name) stopped without the one message on the key (log: $log)")
  fi
}
rm -rf "$own-key-check"
mkdir -p "$own-key-check"
# A plain SQLite file, and an atlas with a key made up here, not the atlas's.
key_check_stops plain /usr/share/proj/proj.db
key_check_stops wrong-key "$large" -DTAMBERIN_DB_KEY=not-the-atlas-key-000

cmake -S "$here" -B "$own" "${own_args[@]}" -DTAMBERIN_ATLAS_FILE="$large" > /dev/null
cmake --build "$own" "${build_jobs[@]}" > /dev/null
if ! "$here/tests/shell/StartUnderWindowManager.sh" "$own/tamberin" "$own/resources" "$own/start-check"; then
  failed+=("atlas of one's own: the program built on $large does not start cleanly")
fi
for image in "$build"/generated/minimaps/*.xpm; do
  if cmp -s "$image" "$own/generated/minimaps/$(basename "$image")"; then
    failed+=("atlas of one's own: $(basename "$image") is the sample atlas's")
  fi
done

# The program holds the minimap images of the folder EXPECTED: every pixel row
# of an image there that the same century's image in OTHER lacks is a string of
# the program. Prints the images whose rows are missing.
#   missing_minimaps PROGRAM EXPECTED OTHER
missing_minimaps() {
  local rows="$own/minimap-rows" image name
  mkdir -p "$rows"
  strings -a -n 200 "$1" | sort -u > "$rows/program"
  for image in "$2"/minimap_*.xpm; do
    name=$(basename "$image")
    grep -o '^"[^"]\{200\}"' "$image" | tr -d '"' | sort -u > "$rows/expected"
    grep -o '^"[^"]\{200\}"' "$3/$name" | tr -d '"' | sort -u > "$rows/other"
    comm -23 "$rows/expected" "$rows/other" > "$rows/own"
    if [ ! -s "$rows/own" ] || [ -n "$(comm -23 "$rows/own" "$rows/program")" ]; then
      echo "$name"
    fi
  done
}
missing=$(missing_minimaps "$own/tamberin" "$own/generated/minimaps" "$build/generated/minimaps")
[ -z "$missing" ] || failed+=("atlas of one's own: the program built on $large lacks its images: ${missing//$'\n'/ }")

# The about image does not call the atlas invented: drawn again as the
# sample's, with the same splash, it differs.
again="$own/artwork-again"
rm -rf "$again"
if "$own/tools/artwork/artwork" --resources-dir "$own/resources" --splash "$again/splash.png" \
    --about "$again/about.png" --icon "$again/icon.png" --sample-atlas > "$again.log" 2>&1; then
  if ! cmp -s "$again/splash.png" "$own/resources/data/splash.png"; then
    failed+=("atlas of one's own: the splash image drawn again differs")
  elif cmp -s "$again/about.png" "$own/resources/doc/about.png"; then
    failed+=("atlas of one's own: the about image calls the atlas invented")
  fi
else
  failed+=("atlas of one's own: the about image could not be drawn again as the sample's (log: $again.log)")
fi

# Back to the sample atlas: one build gives a program with the sample's images.
rm -rf "$own/large-minimaps"
cp -r "$own/generated/minimaps" "$own/large-minimaps"
cmake -S "$here" -B "$own" -DTAMBERIN_ATLAS_FILE= > /dev/null
cmake --build "$own" "${build_jobs[@]}" > /dev/null
missing=$(missing_minimaps "$own/tamberin" "$build/generated/minimaps" "$own/large-minimaps")
[ -z "$missing" ] || failed+=("atlas of one's own: back on the sample atlas, the program lacks its images: ${missing//$'\n'/ }")
stage_done "atlas of one's own"
print_timings
if [ ${#failed[@]} -gt 0 ]; then
  echo "== Failures (reproduce a fuzz finding with: $fuzzing/fuzz/<target> <input>):"
  printf '   %s\n' "${failed[@]}"
  exit 1
fi

#!/usr/bin/env bash
# Sets up the machine, builds the atlas with its sample data and starts the
# atlas window on the sample atlas. Without a display it says so and shows
# how to run it under Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
build="${BUILD_DIR:-$here/build}"
# The build tree's resources: the sample atlas, its drawing files and fonts,
# the catalogue, images and documents (another tree's when this one reuses them).
reused=$(sed -n 's/^TAMBERIN_REUSE_GENERATED_DATA:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
resources="${reused:-$build}/resources"
if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<MESSAGE
No display: the atlas window needs an X display (DISPLAY is not set).
Start it on a virtual display with:

  TAMBERIN_RESOURCES_DIR="$resources" GDK_BACKEND=x11 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tamberin"

MESSAGE
  exit 1
fi
export TAMBERIN_RESOURCES_DIR="$resources"
exec "$build/tamberin" "$@"

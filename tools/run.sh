#!/usr/bin/env bash
# Sets up the machine, builds the atlas with its sample data and checks the sample atlas.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
build="${BUILD_DIR:-$here/build}"
"$build/tools/atlascheck/atlascheck" --data-dir "$build/resources/data"

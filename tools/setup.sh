#!/usr/bin/env bash
# Installs everything the atlas and its tests need on Debian 12 (clang and its
# fuzzer runtime for the fuzz targets among them; what a Debian desktop has for
# the toolkit's look: its usual sans-serif font and the loader of the theme's SVG
# images; a window manager for the start-up test), generates the German locale
# and builds. BUILD_JOBS limits the parallel compile jobs.
# Idempotent; run as root (or with sudo available).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

PACKAGES="g++ cmake ninja-build pkg-config ccache \
  libwxgtk3.2-dev wx3.2-i18n libftgl-dev libgeos-dev libgeos++-dev libspatialite-dev \
  libsqlite3-mod-spatialite libsqlcipher-dev libicu-dev libproj-dev proj-data libgeographiclib-dev \
  fonts-liberation gettext groff poppler-utils libegl-dev libglu1-mesa-dev xvfb xauth imagemagick locales libgtest-dev libgmock-dev \
  clang libclang-rt-14-dev \
  fonts-dejavu-core librsvg2-common openbox"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tamberin-ccache}"
export CCACHE_NOHASHDIR=1
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache ${CMAKE_EXTRA_ARGS:-}
jobs=()
[ -z "${BUILD_JOBS:-}" ] || jobs=(-j "$BUILD_JOBS")
cmake --build "$build" "${jobs[@]}"

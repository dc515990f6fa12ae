#!/usr/bin/env bash
# Starts the atlas as a user does, on a display of its own under a window
# manager (openbox), and fails on any GTK or GLib critical message and on any
# image of the toolkit's theme that cannot be loaded, from the start until the
# first labelled map has been painted.
#
#   StartUnderWindowManager.sh PROGRAM RESOURCES_DIR WORK_DIR
set -euo pipefail
program=$1
resources=$2
work=$3
rm -rf "$work"
mkdir -p "$work/home"
log="$work/output.log"

cleanup() {
  for pid in ${program_pid:-} ${wm_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A display of its own: the other window tests share theirs without a window manager.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
openbox --startup "touch $work/wm-ready" > "$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done

HOME="$work/home" TAMBERIN_RESOURCES_DIR="$resources" GDK_BACKEND=x11 "$program" > "$log" 2>&1 &
program_pid=$!
# The labelling engine prints its statistics once the first map's labels are
# placed, which starts at the first paint of the shown frame; the labelled
# paint follows in the same round of events.
labelled=0
for _ in $(seq 600); do
  if ! kill -0 "$program_pid" 2>/dev/null; then break; fi
  if grep -q "^scale is" "$log"; then labelled=1; break; fi
  sleep 0.1
done
if [ $labelled -eq 1 ]; then sleep 2; fi

status=0
if [ $labelled -ne 1 ]; then
  echo "FAILED: the atlas placed no labels within 60 s"
  status=1
fi
if grep -E -e "-CRITICAL \*\*|Could not load a pixbuf" "$log"; then
  echo "FAILED: the start wrote the messages above"
  status=1
fi
[ $status -eq 0 ] || { echo "== program output:"; grep -v "^ \|^Layer's name\|^$" "$log" | head -50; }
exit $status

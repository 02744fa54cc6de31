#!/usr/bin/env bash
# Runs the benchmarks that need an X server and prints their figures:
#   bench/run.sh [BUILD_DIR]        (default: build/default)
# The redraw benchmark draws into a window on private Xvfb screens of
# 1920 x 1080 and 7680 x 4320 started here; the drag benchmark (bench/drag.sh)
# starts its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/default}
build=$(cd "$build" && pwd)

for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done
for bench in redraw_bench drag_bench; do
  [ -x "$build/bench/$bench" ] || { echo "run.sh: $build/bench/$bench is not built" >&2; exit 2; }
done

. "$here/../scripts/xvfb.sh"

# The redraw benchmark on a private Xvfb of the given size (WIDTHxHEIGHT):
# the usual full-HD screen, and the largest one the program must handle.
redraw_on() {
  local size=$1
  start_xvfb "$size" -dpi 96 || exit 1
  xvfb=$xvfb_pid
  trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
  echo "== redraw: milliseconds per presented frame on Xvfb $size ($DISPLAY)"
  "$build/bench/redraw_bench" --benchmark_counters_tabular=true
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; trap - EXIT
  unset DISPLAY
}

redraw_on 1920x1080
echo
redraw_on 7680x4320
echo
echo "== drag: 1000 motions with the left button held, on Xvfb 1920x1080"
"$here/drag.sh" "$build"

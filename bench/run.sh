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

# A free display number: no lock file and no socket.
free_display() {
  for n in $(seq 90 140); do
    if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ]; then echo ":$n"; return; fi
  done
  echo "run.sh: no free display number in :90..:140" >&2
  exit 2
}

# The redraw benchmark on a private Xvfb of the given size (WIDTHxHEIGHT):
# the usual full-HD screen, and the largest one the program must handle.
redraw_on() {
  local size=$1 display
  display=$(free_display)
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp -dpi 96 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$xvfb" 2>/dev/null || { echo "run.sh: Xvfb did not start on $display" >&2; exit 1; }
    sleep 0.05
  done
  echo "== redraw: milliseconds per presented frame on Xvfb $size ($display)"
  DISPLAY=$display "$build/bench/redraw_bench" --benchmark_counters_tabular=true
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; trap - EXIT
}

redraw_on 1920x1080
echo
redraw_on 7680x4320
echo
echo "== drag: 1000 motions with the left button held, on Xvfb 1920x1080"
"$here/drag.sh" "$build"

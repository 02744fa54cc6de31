#!/usr/bin/env bash
# The drag benchmark:  bench/drag.sh [BUILD_DIR] [RUNS]
# It starts its own Xvfb of 1920 x 1080 with openbox, runs the program built
# in BUILD_DIR (default build/default), drags a node with 1000 motion events
# sent as fast as xdotool can, and reports the redraws and the delay until
# the last position is on screen.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/default}
exec "$build/bench/drag_bench" "${2:-3}"

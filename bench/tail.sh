#!/usr/bin/env bash
# The tail of the drag's frame times, the web build's and the Linux build's,
# in one run:
#   bench/tail.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR] [STEPS]
#                 (defaults: build/web, build/default, 2000)
# Both at 1920 x 1080, STEPS drag steps each sent once the last is shown:
# headless Chromium (bench/WebDragTail.mjs) and the Linux program on Xvfb
# (drag_tail_bench).  Each prints its median, p95, p99, the frames that
# missed their 60 Hz slot, and the load average: run it on an idle machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=${1:-$here/../build/web}
# The plot's expectations (where the node to drag is) come from that build's
# reference plot.
export POLYKURV_REFERENCE_PLOT=${POLYKURV_REFERENCE_PLOT:-$web/tests/support/reference_plot.js}
native=${2:-$here/../build/default}
steps=${3:-2000}

[ -f "$web/app/Polykurv.html" ] || {
  echo "tail.sh: $web/app/Polykurv.html is not built (cmake --build --preset web)" >&2
  exit 2
}
[ -x "$native/bench/drag_tail_bench" ] || {
  echo "tail.sh: $native/bench/drag_tail_bench is not built" >&2
  exit 2
}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "tail.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

node "$here/WebDragTail.mjs" "$web/app" "$steps"
echo
"$native/bench/drag_tail_bench" "$steps"

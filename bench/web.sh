#!/usr/bin/env bash
# The web build's benchmark beside the Linux build's, in one session:
#   bench/web.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR] [DRAG_STEPS]
#                (defaults: build/web, build/default, 10000)
# First the page in headless Chromium at 1920 x 1080 (bench/WebBench.mjs:
# frame times of a full redraw and a drag step, memory over the drag steps,
# transfer size), the tail of both builds' drag frame times (bench/tail.sh),
# then the Linux program's redraw and drag figures on Xvfb at the same size
# (bench/run.sh), for the ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=${1:-$here/../build/web}
# The plot's expectations (where the node to drag is) come from that build's
# reference plot.
export POLYKURV_REFERENCE_PLOT=${POLYKURV_REFERENCE_PLOT:-$web/tests/support/reference_plot.js}
native=${2:-$here/../build/default}
steps=${3:-10000}

[ -f "$web/app/Polykurv.html" ] || {
  echo "web.sh: $web/app/Polykurv.html is not built (cmake --build --preset web)" >&2
  exit 2
}
[ -d "$here/../tests/web/node_modules/playwright-core" ] || {
  echo "web.sh: Playwright is missing (scripts/setup.sh webtest installs it)" >&2
  exit 2
}

echo "===== web: headless Chromium"
node "$here/WebBench.mjs" "$web/app" "$steps"
echo
echo "===== the tail of the drag's frame times, web and Linux"
"$here/tail.sh" "$web" "$native"
echo
echo "===== Linux: the same figures from the native build"
"$here/run.sh" "$native"

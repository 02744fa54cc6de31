#!/usr/bin/env bash
# The tail of the drag's frame times on a two-core laptop, the page's (in
# Chromium and in Firefox) beside the Linux program's, in one run:
#   bench/tail.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR] [STEPS]
#                 (defaults: build/web, build/default, 2000)
# Everything runs on two cores of this machine (taskset): once with both
# free, once with one of them kept busy by a process of the benchmark's own.
# Each case drags at 1920 x 1080 for STEPS steps, each sent once the last is
# shown: headless Chromium and Firefox (bench/WebDragTail.mjs) and the Linux
# program on Xvfb (drag_tail_bench).  Each prints its median, p95, p99, the
# frames that missed their 60 Hz slot and the load average; a table of all
# cases follows.  Run it on an otherwise idle machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
absolute() { (cd "$1" && pwd); }
web=$(absolute "${1:-$here/../build/web}")
native=$(absolute "${2:-$here/../build/default}")
steps=${3:-2000}
# The plot's expectations (where the node to drag is) come from that build's
# reference plot.
export POLYKURV_REFERENCE_PLOT=${POLYKURV_REFERENCE_PLOT:-$web/tests/support/reference_plot.js}

[ -f "$web/app/Polykurv.html" ] || {
  echo "tail.sh: $web/app/Polykurv.html is not built (cmake --build --preset web)" >&2
  exit 2
}
[ -x "$native/bench/drag_tail_bench" ] || {
  echo "tail.sh: $native/bench/drag_tail_bench is not built" >&2
  exit 2
}
for tool in Xvfb xdotool taskset; do
  command -v "$tool" >/dev/null || { echo "tail.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done
read -r first second < <(python3 -c 'import os; c = sorted(os.sched_getaffinity(0)); print(*c[:2])')
[ -n "${second:-}" ] || { echo "tail.sh: two cores are needed, this process may use one" >&2; exit 2; }

busy=
stop_busy() {
  [ -z "$busy" ] || { kill "$busy" 2>/dev/null || true; wait "$busy" 2>/dev/null || true; }
  busy=
}
trap stop_busy EXIT

rows=()
# run CASE LABEL COMMAND...: runs the command on the two cores and keeps the
# figures of its "tail:" line for the table.
run() {
  local case=$1 label=$2 output
  shift 2
  echo "===== $label, $case"
  output=$(taskset -c "$first,$second" "$@" 2>&1 | tee /dev/stderr)
  rows+=("$label|$case|$(grep '^tail:' <<<"$output" | cut -d' ' -f2-)")
  echo
}

for case in idle busy; do
  if [ "$case" = busy ]; then
    # One core's worth of other work, as another program on the laptop.
    taskset -c "$second" sh -c 'while :; do :; done' &
    busy=$!
  fi
  POLYKURV_BROWSER=chromium run "$case" "page, Chromium" node "$here/WebDragTail.mjs" "$web/app" "$steps"
  POLYKURV_BROWSER=firefox run "$case" "page, Firefox" node "$here/WebDragTail.mjs" "$web/app" "$steps"
  run "$case" "Linux program" "$native/bench/drag_tail_bench" "$steps"
  stop_busy
done 2>&1

echo "===== $steps drag steps each on cores $first and $second, one of them busy or not"
echo "(ms from the event to the frame; missed: frames later than 16.7 ms; cpu: the browser's processor time per step)"
printf '%-16s %-5s %8s %8s %8s %8s %8s\n' "" "" median p95 p99 missed cpu
for row in "${rows[@]}"; do
  IFS='|' read -r label case figures <<<"$row"
  read -r median p95 p99 missed cpu <<<"$figures"
  printf '%-16s %-5s %8s %8s %8s %8s %8s\n' "$label" "$case" "$median" "$p95" "$p99" "$missed" "${cpu:--}"
done

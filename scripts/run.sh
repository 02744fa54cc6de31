#!/usr/bin/env bash
# Builds Polykurv and starts it.  On a machine without a usable display it
# runs the program on a virtual X server instead, presses "rechne", saves a
# screenshot and ends the program again.
#
#   scripts/run.sh --web    builds the web page and serves it on 127.0.0.1
#                           (port $POLYKURV_PORT, else the first free one
#                           from 8000) until interrupted; without a display
#                           it first takes a screenshot in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --web ]; then
  groups=(web)
  screenshot_tool=scripts/web-screenshot.mjs
  if [ -z "${DISPLAY:-}" ] && [ -f "$screenshot_tool" ]; then
    groups+=(webtest)
  fi
  scripts/setup.sh "${groups[@]}"
  cmake --preset web >/dev/null
  cmake --build --preset web --target Polykurv -j "$(nproc)"
  port=${POLYKURV_PORT:-8000}
  while python3 -c "import socket,sys; s=socket.socket(); s.connect(('127.0.0.1', int(sys.argv[1])))" "$port" 2>/dev/null; do
    port=$((port + 1))
  done
  python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/app >/dev/null 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  address="http://127.0.0.1:$port/Polykurv.html"
  for _ in $(seq 50); do
    python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1])" "$address" 2>/dev/null && break
    sleep 0.1
  done
  echo "run: Polykurv is served at $address (Ctrl+C ends the server)"
  if [ -z "${DISPLAY:-}" ] && [ -f "$screenshot_tool" ]; then
    screenshot="$PWD/polykurv-web-screenshot.png"
    if node "$screenshot_tool" "$address" "$screenshot"; then
      echo "run: the page drew its default plot in headless Chromium; screenshot saved to $screenshot"
    fi
  fi
  wait "$server"
  exit $?
fi
scripts/setup.sh test
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
program=build/default/app/Polykurv

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY is not set): running Polykurv on a virtual X server instead." >&2
else
  echo "run: cannot open display \"$DISPLAY\": running Polykurv on a virtual X server instead." >&2
fi

screenshot="$PWD/polykurv-screenshot.png"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# A free display number, then the server with a window manager, so that the
# window opens maximised as on a desktop.
display_number=90
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
  display_number=$((display_number + 1))
done
export DISPLAY=":$display_number"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$program" &
program_pid=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --onlyvisible --name '^Polykurv$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "run: the Polykurv window did not appear." >&2
  kill "$program_pid" 2>/dev/null || true
  exit 1
fi
sleep 0.5
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
# Alt+R presses "&rechne".
xdotool key alt+r
sleep 1
import -window root "$screenshot"
echo "run: Polykurv drew its default plot; screenshot saved to $screenshot"
xdotool key Escape
wait "$program_pid"

#!/usr/bin/env bash
# Builds Polykurv and starts it:
#
#   scripts/run.sh             the Linux program (build folder build/run)
#   scripts/run.sh --windows   Polykurv.exe under Wine (build folder build/run-windows)
#   scripts/run.sh --web       the web page (build folder build/run-web), served on
#                              127.0.0.1 (port $POLYKURV_PORT, else the first
#                              free one from 8000) until interrupted
#
# Only the program and what it needs is built, without tests or benchmarks
# (the presets run, run-windows and run-web).
# On a machine without a usable display the program runs on a virtual X
# server instead: "rechne" is pressed, a screenshot is saved in the build
# folder (polykurv-screenshot.png) and the program is ended again.  With
# --web and no display, the served page is shown in headless Chromium,
# "rechne" pressed and a screenshot saved in build/run-web.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --web ]; then
  groups=(web)
  screenshot_tool=scripts/web-screenshot.mjs
  if [ -z "${DISPLAY:-}" ] && [ -f "$screenshot_tool" ]; then
    groups+=(webtest)
  fi
  scripts/setup.sh "${groups[@]}"
  build=build/run-web
  cmake --preset run-web >/dev/null
  cmake --build --preset run-web -j "$(nproc)"
  port=${POLYKURV_PORT:-8000}
  while python3 -c "import socket,sys; s=socket.socket(); s.connect(('127.0.0.1', int(sys.argv[1])))" "$port" 2>/dev/null; do
    port=$((port + 1))
  done
  python3 scripts/serve-web.py "$port" "$build/app" >/dev/null 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  address="http://127.0.0.1:$port/Polykurv.html"
  for _ in $(seq 50); do
    python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1])" "$address" 2>/dev/null && break
    sleep 0.1
  done
  echo "run: Polykurv is served at $address (Ctrl+C ends the server)"
  if [ -z "${DISPLAY:-}" ] && [ -f "$screenshot_tool" ]; then
    screenshot="$PWD/$build/polykurv-screenshot.png"
    if node "$screenshot_tool" "$address" "$screenshot"; then
      echo "run: the page drew its default plot in headless Chromium; screenshot saved to $screenshot"
    else
      echo "run: the page could not be shown in headless Chromium; it is still served" >&2
    fi
  fi
  wait "$server"
  exit $?
fi

windows=0
case ${1:-} in
  "") ;;
  --windows) windows=1 ;;
  *)
    echo "usage: scripts/run.sh [--windows | --web]" >&2
    exit 2
    ;;
esac

if [ $windows = 1 ]; then
  scripts/setup.sh windows
  preset=run-windows
else
  scripts/setup.sh run
  preset=run
fi
build=build/$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

if [ $windows = 1 ]; then
  # A prefix of its own, in German, in which Wine draws the windows' captions
  # and frames itself, as Windows does (X11 driver setting Managed=N): then the
  # main window opens maximised.  Where the kernel runs no 32-bit programs,
  # Wine runs them through an emulator, and its first start takes minutes.
  export POLYKURV_WINEPREFIX=$PWD/$build/wineprefix POLYKURV_WINE_MANAGED=N LC_ALL=de_DE.UTF-8
  # The prefix first, in the foreground: where Wine cannot start at all (no
  # 32-bit support and no user namespace for the emulator, as in a chroot),
  # this says so at once instead of waiting for a window that never comes.
  if ! scripts/wine.py prefix "$POLYKURV_WINEPREFIX" win32; then
    echo "run: built $build/app/Polykurv.exe, but Wine cannot run it here (see the lines above)." >&2
    exit 1
  fi
  program=("$PWD/scripts/wine.py" run "$PWD/$build/app/Polykurv.exe")
else
  program=("$PWD/$build/app/Polykurv")
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "${program[@]}"
fi

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY is not set): running Polykurv on a virtual X server instead." >&2
else
  echo "run: cannot open display \"$DISPLAY\": running Polykurv on a virtual X server instead." >&2
fi
scripts/setup.sh headless

screenshot="$PWD/$build/polykurv-screenshot.png"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# The server, with a window manager, so that the window opens maximised as
# on a desktop.
. scripts/xvfb.sh
start_xvfb 1280x1024
pids+=("$xvfb_pid")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"${program[@]}" >/dev/null &
program_pid=$!
pids+=("$program_pid")
window=""
# Wine takes a few seconds to start, emulated minutes.
for _ in $(seq 6000); do
  window=$(xdotool search --onlyvisible --name '^Polykurv$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "run: Polykurv ended before its window appeared." >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "run: the Polykurv window did not appear." >&2
  exit 1
fi
sleep 1
# A click on the dialog's background, below the plot, makes it the active
# window, as a user's would; then Alt+R presses "&rechne".
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT - 10)) click 1
sleep 0.5
xdotool key alt+r
sleep 2
import -window root "$screenshot"
echo "run: Polykurv drew its default plot; screenshot saved to $screenshot"
xdotool key Escape
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done

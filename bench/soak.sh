#!/usr/bin/env bash
# Soak of the real program under 20 000 real input events on a private Xvfb
# with openbox: drags, clicks, double clicks, right clicks, "r" and F1 (its
# box closed with Return), none of which ends the program.  Every 1 000
# events it prints the program's resident memory and its X resources
# (windows, pixmaps, GCs, pictures, glyph sets, pixmap bytes, from the
# X-Resource extension through xrestop), which must stay flat.
#
#   bench/soak.sh [BUILD_DIR]                 the Linux program
#   bench/soak.sh --wine [Polykurv.exe]       the Windows build under Wine
#
# EVENTS (default 20000) and SEED (default 1) change the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
events=${EVENTS:-20000}
RANDOM=${SEED:-1}

wine=0
if [ "${1:-}" = --wine ]; then
  wine=1
  exe=${2:-$root/build/windows/app/Polykurv.exe}
  [ -f "$exe" ] || { echo "soak.sh: $exe is not built" >&2; exit 2; }
  program=("$root/scripts/wine.py" run "$exe")
  export POLYKURV_WINEPREFIX=${POLYKURV_WINEPREFIX:-$root/build/windows/soak-wineprefix}
  export LC_ALL=de_DE.UTF-8
else
  build=$(cd "${1:-$root/build/default}" && pwd)
  [ -x "$build/app/Polykurv" ] || { echo "soak.sh: $build/app/Polykurv is not built" >&2; exit 2; }
  program=("$build/app/Polykurv")
fi
for tool in Xvfb xdotool openbox xrestop xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "soak.sh: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/polykurv-soak-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$root/scripts/xvfb.sh"
start_xvfb 1280x1024 -dpi 96 || exit 1
pids+=("$xvfb_pid")
HOME=$work openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"${program[@]}" >"$work/program.log" 2>&1 &
launcher=$!
pids+=("$launcher")

# The program's window, and the process that owns it (under Wine not the
# launcher but the Windows program's own process).
window=
for _ in $(seq 300); do
  window=$(xdotool search --name '^Polykurv$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "soak.sh: the window did not appear" >&2; cat "$work/program.log" >&2; exit 1; }
sleep 2
pid=$launcher
if [ $wine = 1 ]; then
  pid=$(pgrep -n -f 'Polykurv\.exe' || echo "$launcher")
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
# The plot box of a client area of WIDTH x HEIGHT.
ox=$((WIDTH / 2)); ux=$((WIDTH / 12)); oy=$((HEIGHT / 2)); uy=$((HEIGHT / 45))
left=$((ox - 5 * ux)); top=$((oy - 20 * uy)); spanx=$((10 * ux)); spany=$((40 * uy))
xdotool key --window "$window" r
sleep 1

sample() {
  local rss
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo gone)
  xrestop -b -m 1 2>/dev/null | awk -v sent="$1" -v rss="$rss" '
    /^[0-9]+ - / { mine = ($0 ~ /Polykurv/) }
    mine && /windows/ { w = $3 } mine && /GCs/ { g = $3 } mine && /^\tpixmaps/ { p = $3 }
    mine && /pictures/ { pi = $3 } mine && /glyphsets/ { gl = $3 } mine && /pixmap bytes/ { pb = $4; mine = 0 }
    END { printf "%7d %9s %8s %8s %4s %9s %10s %13s\n", sent, rss, w, p, g, pi, gl, pb }'
}

at() { echo "$((left + 1 + RANDOM % (spanx - 1))) $((top + 1 + RANDOM % (spany - 1)))"; }

printf "%7s %9s %8s %8s %4s %9s %10s %13s\n" events rss_KiB windows pixmaps GCs pictures glyphsets pixmap_bytes
sample 0
start=$(date +%s)
sent=0
while [ $sent -lt "$events" ]; do
  commands=()
  batch=0
  while [ $batch -lt 1000 ]; do
    read -r x y <<<"$(at)"
    case $((RANDOM % 10)) in
      0 | 1 | 2 | 3)  # a drag of some steps
        commands+=(mousemove --window "$window" "$x" "$y" mousedown 1)
        steps=$((5 + RANDOM % 20))
        for _ in $(seq $steps); do
          x=$((x + RANDOM % 9 - 4)); y=$((y + RANDOM % 9 - 4))
          commands+=(mousemove --window "$window" "$x" "$y")
        done
        commands+=(mouseup 1)
        batch=$((batch + steps + 3)) ;;
      4 | 5) commands+=(mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 60 1); batch=$((batch + 3)) ;;
      6 | 7) commands+=(mousemove --window "$window" "$x" "$y" click 3); batch=$((batch + 2)) ;;
      8) commands+=(key r); batch=$((batch + 1)) ;;
      9) commands+=(key F1 sleep 0.3 key Return sleep 0.1); batch=$((batch + 2)) ;;
    esac
  done
  xdotool "${commands[@]}"
  sent=$((sent + batch))
  sleep 0.5
  sample $sent
  kill -0 "$pid" 2>/dev/null || { echo "soak.sh: the program ended" >&2; cat "$work/program.log" >&2; exit 1; }
done
echo "soak.sh: $sent events in $(( $(date +%s) - start )) s; program output: $(wc -l <"$work/program.log") lines"
# Escape ends the program, which must still be there to take it.
xdotool key Escape
status=0
wait "$launcher" || status=$?
echo "soak.sh: the program ended on Escape with status $status"

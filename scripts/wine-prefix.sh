#!/usr/bin/env bash
# Creates the Wine prefix PREFIX once:  scripts/wine-prefix.sh PREFIX
#
# Run it before the tests, single-threaded: several wineboots racing on one
# fresh prefix corrupt it.  Running it again on a finished prefix does nothing,
# and a lock makes concurrent callers wait for the first one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "${1:-}"

ready="$WINEPREFIX/.polykurv-ready"
[ -e "$ready" ] && exit 0

exec 9>"$WINEPREFIX.lock"
flock 9
[ -e "$ready" ] && exit 0

# A half-made prefix from an interrupted run is not worth repairing; but never
# empty a directory this script did not start.
started="$WINEPREFIX/.polykurv-started"
if [ -e "$started" ]; then
  find "$WINEPREFIX" -mindepth 1 -delete
elif [ -n "$(ls -A "$WINEPREFIX")" ]; then
  echo "wine-prefix: $WINEPREFIX is not empty and not a prefix made here" >&2
  exit 1
fi
touch "$started"

# wineboot needs no display; without one it also cannot open its progress
# window, which keeps it quiet.
env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init >/dev/null 2>&1

# Wine looks fonts up by their Windows names; map the program's fonts to the
# metric-compatible Liberation fonts so the layout matches the Linux build.
reg="$WINEPREFIX/polykurv-fonts.reg"
cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"MS Sans Serif"="Liberation Sans"
REG
env -u DISPLAY -u WAYLAND_DISPLAY wine regedit /S "$reg" >/dev/null 2>&1
wineserver -w

touch "$ready"

#!/usr/bin/env bash
# Creates the Wine prefix PREFIX once:  scripts/wine-prefix.sh PREFIX [win32|win64]
#
# With POLYKURV_WINE_MANAGED=N, Wine draws the windows' captions and frames
# itself, as Windows does, rather than leaving them to the window manager.
#
# Run it before the tests, single-threaded: several wineboots racing on one
# fresh prefix corrupt it.  Running it again on a finished prefix does nothing,
# and a lock makes concurrent callers wait for the first one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "${1:-}" "${2:-}"

ready="$WINEPREFIX/.polykurv-ready"
[ -e "$ready" ] && exit 0
if ! polykurv_wine_runs_here; then
  polykurv_wine_exec "$0" "$WINEPREFIX" "$WINEARCH"
fi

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
# window, which keeps it quiet.  It hands parts of the set-up to further
# processes and may return before they are done (under emulation, minutes
# before); the prefix is complete once the server has ended with the last of
# them.
env -u DISPLAY -u WAYLAND_DISPLAY "$POLYKURV_WINE" wineboot.exe --init >/dev/null 2>&1
wineserver -w

# Wine looks fonts up by their Windows names; map the program's fonts to the
# metric-compatible Liberation fonts so the layout matches the Linux build.
# Without a window manager's frame (X11 driver setting Managed=N) the main
# window opens maximised, which a window manager would refuse a dialog
# without a maximise box.
reg="$WINEPREFIX/polykurv.reg"
cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"MS Sans Serif"="Liberation Sans"

REG
if [ "${POLYKURV_WINE_MANAGED:-Y}" = N ]; then
  printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n' >>"$reg"
fi
env -u DISPLAY -u WAYLAND_DISPLAY "$POLYKURV_WINE" regedit.exe /S "$reg" >/dev/null 2>&1
wineserver -w

# Wine draws the symbols of its caption buttons (the close button's cross)
# with its font Marlett, as the letters that stand for them in that font.
# Debian's Wine reads fonts from the prefix's Fonts folder and from the
# system's font configuration, but not from its own data folder, where
# fonts-wine puts Marlett; without it the caption showed a plain "r".  The
# other fonts there stay out: they would win over the replacements above.
ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"

touch "$ready"

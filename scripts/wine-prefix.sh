#!/usr/bin/env bash
# Creates the Wine prefix PREFIX once:  scripts/wine-prefix.sh PREFIX [win32|win64]
#
# With POLYKURV_WINE_MANAGED=N, Wine draws the windows' captions and frames
# itself, as Windows does, rather than leaving them to the window manager.
#
# Every prefix is a copy of one base prefix per architecture
# ($POLYKURV_WINE_BASE/ARCH, by default build/wine-base/ARCH), which is made
# once: where Wine runs through the emulator, making a prefix takes many
# minutes, copying one a second.  Running the script again on a finished
# prefix does nothing, and locks make concurrent callers wait for the first
# one (several wineboots racing on one fresh prefix corrupt it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "${1:-}" "${2:-}"

ready="$WINEPREFIX/.polykurv-ready"
[ -e "$ready" ] && exit 0
if ! polykurv_wine_runs_here; then
  polykurv_wine_exec "$0" "$WINEPREFIX" "$WINEARCH"
fi

base_root=${POLYKURV_WINE_BASE:-$(dirname "$here")/build/wine-base}
base=$base_root/$WINEARCH
# Emulated Wine has been seen to stall while booting a new prefix, all its
# processes waiting and nothing written for half an hour, while a normal boot,
# even on a loaded machine, writes something every two minutes or so.  After
# this many seconds without a write the boot is abandoned and begun again.
stall_seconds=${POLYKURV_WINE_STALL_SECONDS:-480}
attempts=3

# Removes what an interrupted run left in DIR, or refuses a directory this
# script did not start.
start_afresh() {
  local dir=$1
  mkdir -p "$dir"
  if [ -e "$dir/.polykurv-started" ]; then
    find "$dir" -mindepth 1 -delete
  elif [ -n "$(ls -A "$dir")" ]; then
    echo "wine-prefix: $dir is not empty and not a prefix made here" >&2
    exit 1
  fi
  touch "$dir/.polykurv-started"
}

# The newest modification time of anything in DIR, in seconds.
newest_write() {
  find "$1" -printf '%T@\n' 2>/dev/null | sort -n | tail -n 1 | cut -d. -f1
}

# Ends every Wine process of WINEPREFIX: `wineserver -k` reaches only those
# connected to a living server, and a stalled boot has been seen to leave
# processes waiting for good on a server that had ended.
end_wine_processes() {
  local environ pid exe
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    case $exe in */qemu-i386 | */wine/wine* | */wine*-preloader) ;; *) continue ;; esac
    tr '\0' '\n' <"$environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && kill -KILL "$pid" 2>/dev/null
  done
  return 0
}

# Runs a Wine program in WINEPREFIX without a display (wineboot then opens
# no progress window) and waits until the server has ended with the last
# process it started: wineboot hands parts of its work to further processes
# and may return before they are done (under emulation, minutes before).
# Fails if nothing is written to the prefix for stall_seconds.  The exit
# status says nothing else: under the emulator a program that did its work
# may still end with a signal, so the callers check the work instead.
wine_and_wait() {
  ( env -u DISPLAY -u WAYLAND_DISPLAY "$POLYKURV_WINE" "$@" >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true ) &
  local job=$! mark= written=$SECONDS now
  while kill -0 "$job" 2>/dev/null; do
    sleep 5
    now=$(newest_write "$WINEPREFIX")
    if [ "$now" != "$mark" ]; then
      mark=$now written=$SECONDS
    elif [ $((SECONDS - written)) -ge "$stall_seconds" ]; then
      echo "wine-prefix: Wine wrote nothing to $WINEPREFIX for $stall_seconds s while running $*;" \
        "ending it" >&2
      wineserver -k >/dev/null 2>&1 || true
      end_wine_processes
      kill "$job" 2>/dev/null || true
      wait "$job" 2>/dev/null || true
      return 1
    fi
  done
  wait "$job" || true
}

# Runs regedit on the file REG and checks that the registry file FILE of the
# prefix now holds the line LINE.
import_reg() {
  local reg=$1 file=$2 line=$3
  wine_and_wait regedit.exe /S "$reg" || return 1
  grep -qF "$line" "$WINEPREFIX/$file" || {
    echo "wine-prefix: regedit did not import $reg into $WINEPREFIX" >&2
    return 1
  }
}

# One attempt at the base prefix in WINEPREFIX.
boot_base() {
  wine_and_wait wineboot.exe --init || return 1
  if [ ! -s "$WINEPREFIX/system.reg" ] || [ ! -d "$WINEPREFIX/drive_c/windows/Fonts" ]; then
    echo "wine-prefix: wineboot left no complete prefix in $WINEPREFIX" >&2
    return 1
  fi
  # Wine looks fonts up by their Windows names; map the program's fonts to the
  # metric-compatible Liberation fonts so the layout matches the Linux build.
  local reg="$WINEPREFIX/polykurv-fonts.reg"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"MS Sans Serif"="Liberation Sans"
REG
  import_reg "$reg" user.reg '"MS Sans Serif"="Liberation Sans"' || return 1
  # Wine draws the symbols of its caption buttons (the close button's cross)
  # with its font Marlett, as the letters that stand for them in that font.
  # Debian's Wine reads fonts from the prefix's Fonts folder and from the
  # system's font configuration, but not from its own data folder, where
  # fonts-wine puts Marlett; without it the caption showed a plain "r".  The
  # other fonts there stay out: they would win over the replacements above.
  ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
}

make_base() (
  export WINEPREFIX=$base
  exec 9>"$base.lock"
  flock 9
  [ -e "$base/.polykurv-ready" ] && exit 0
  for attempt in $(seq "$attempts"); do
    start_afresh "$base"
    if boot_base; then
      touch "$base/.polykurv-ready"
      exit 0
    fi
    echo "wine-prefix: making $base failed (attempt $attempt of $attempts)" >&2
  done
  exit 1
)

mkdir -p "$base_root"
make_base

exec 9>"$WINEPREFIX.lock"
flock 9
[ -e "$ready" ] && exit 0
start_afresh "$WINEPREFIX"
cp -a "$base/." "$WINEPREFIX/"
rm -f "$WINEPREFIX/.polykurv-ready"

# Without a window manager's frame (X11 driver setting Managed=N) the main
# window opens maximised, which a window manager would refuse a dialog
# without a maximise box.
if [ "${POLYKURV_WINE_MANAGED:-Y}" = N ]; then
  reg="$WINEPREFIX/polykurv-unmanaged.reg"
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n' >"$reg"
  for attempt in $(seq "$attempts"); do
    import_reg "$reg" user.reg '"Managed"="N"' && break
    [ "$attempt" -lt "$attempts" ] || exit 1
  done
fi

touch "$ready"

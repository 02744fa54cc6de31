#!/usr/bin/env bash
# Runs a Windows executable under Wine:  scripts/wine-run.sh PROGRAM.exe [ARGS...]
#
# CTest uses it as the cross-compiling emulator.  A 64-bit program runs under
# Wine's 64-bit loader, a 32-bit one under the 32-bit loader, emulated where
# the kernel cannot run it (see wine-env.sh).  The prefix is
# $POLYKURV_WINEPREFIX or else <build dir>/wineprefix, the build directory
# being the nearest directory above PROGRAM that holds a CMakeCache.txt.  The
# prefix is created on first use, but the test script creates it beforehand;
# under emulation the first use also starts the prefix's server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -lt 1 ]; then
  echo "usage: wine-run.sh PROGRAM.exe [ARGS...]" >&2
  exit 2
fi

if [ -z "${POLYKURV_WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$1")" && pwd)
  while [ "$dir" != / ] && [ ! -e "$dir/CMakeCache.txt" ]; do
    dir=$(dirname "$dir")
  done
  if [ "$dir" = / ]; then
    echo "wine-run: $1 is not inside a build directory; set POLYKURV_WINEPREFIX" >&2
    exit 2
  fi
  POLYKURV_WINEPREFIX=$dir/wineprefix
fi

# The machine the executable is for, from its PE header: x86-64 is 8664.
pe_header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe_header + 4)) -N2 "$1" | tr -d ' ')
[ "$machine" = 8664 ] && arch=win64 || arch=win32

"$here/wine-prefix.sh" "$POLYKURV_WINEPREFIX" "$arch"
. "$here/wine-env.sh" "$POLYKURV_WINEPREFIX" "$arch"
if ! polykurv_wine_runs_here; then
  "$here/wine-server.sh" start "$POLYKURV_WINEPREFIX" "$arch"
fi
polykurv_wine_exec "$POLYKURV_WINE" "$@"

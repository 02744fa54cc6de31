#!/usr/bin/env bash
# Runs a Windows executable under Wine:  scripts/wine-run.sh PROGRAM.exe [ARGS...]
#
# CTest uses it as the cross-compiling emulator.  The prefix is
# $POLYKURV_WINEPREFIX or else <build dir>/wineprefix, the build directory
# being the nearest directory above PROGRAM that holds a CMakeCache.txt.  The
# prefix is created on first use, but the test script creates it beforehand.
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

"$here/wine-prefix.sh" "$POLYKURV_WINEPREFIX"
. "$here/wine-env.sh" "$POLYKURV_WINEPREFIX"
exec wine "$@"

#!/usr/bin/env bash
# Builds Polykurv and runs every test: the optimised build, the sanitizer
# build, and (where present) the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
status=0

run_preset() {
  local preset=$1
  echo "== $preset: configure and build" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test" >&2
  ctest --preset "$preset" -j "$jobs" || status=1
}

run_preset default
run_preset asan

# The Windows build's tests run under Wine.  Its prefix, one per build
# directory, is created and its server started before any test, so that
# parallel tests neither race to create it nor each wait for Wine's start-up.
echo "== windows: configure and build" >&2
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
echo "== windows: test under Wine" >&2
wine_prefix=build/windows/wineprefix
trap 'scripts/wine-server.sh stop "$wine_prefix"' EXIT
scripts/wine-server.sh start "$wine_prefix"
ctest --preset windows -j "$jobs" || status=1
exit $status

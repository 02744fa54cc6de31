#!/usr/bin/env bash
# Builds Polykurv and runs every test: the optimised build, the sanitizer
# build, the web build under Node and its page in Chromium, and the Windows
# build under Wine; then checks that all three compute the same samples, bit
# for bit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test web webtest

jobs=$(nproc)
status=0

run_preset() {
  local preset=$1
  shift
  echo "== $preset: configure and build" >&2
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test" >&2
  ctest --preset "$preset" -j "$jobs" || status=1
}

# The end-to-end tests against the Windows build come last, once that build
# is fresh; an older Polykurv.exe, or none, must not be tested before.
run_preset default -DPOLYKURV_E2E_WINE=OFF
run_preset asan -DPOLYKURV_E2E_WINE=OFF
run_preset web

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
echo "== digests of the samples: Linux, Windows, web" >&2
scripts/compare-digests.sh default windows web || status=1
scripts/wine-server.sh stop "$wine_prefix"

# The end-to-end scenarios once more, against Polykurv.exe under Wine, from
# the optimised build's test driver.  They have a prefix of their own.
echo "== windows: end-to-end tests under Wine" >&2
cmake --preset default -DPOLYKURV_E2E_WINE=ON -DPOLYKURV_WINDOWS_EXE="$PWD/build/windows/app/Polykurv.exe" >/dev/null
cmake --build --preset default -j "$jobs"
wine_prefix=build/default/tests/e2e/wineprefix
scripts/wine-server.sh start "$wine_prefix"
ctest --test-dir build/default -L e2e_wine -j "$jobs" || status=1
exit $status

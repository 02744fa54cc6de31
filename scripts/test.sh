#!/usr/bin/env bash
# Builds Polykurv and runs every test: the optimised build (with its Debian
# package, label "package"), the sanitizer build, the web build under Node and
# its page in Chromium, and the Windows build (with its ZIP) under Wine; and
# checks that the builds compute the same samples, bit for bit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test windows web webtest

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
echo "== digests of the samples: Linux and web" >&2
scripts/compare-digests.sh default web || status=1

# The Windows build's tests run under Wine, which needs a kernel that runs
# 32-bit programs.  Where it cannot, the Windows build and its static checks
# (imports, the ZIP) still run, and the script says loudly what did not.
echo "== windows: configure and build" >&2
if wine --version >/dev/null 2>&1; then
  wine_works=1
else
  wine_works=0
fi
cmake --preset windows -DPOLYKURV_EMULATED_TESTS=$([ $wine_works = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build --preset windows -j "$jobs"
if [ $wine_works = 0 ]; then
  echo "== windows: NOT RUN under Wine: this machine cannot run 32-bit programs" \
    "(\"wine --version\" fails; the kernel has no 32-bit support).  Only the static checks run." >&2
  ctest --preset windows -j "$jobs" || status=1
  exit $status
fi

# The prefix, one per build directory, is created and its server started
# before any test, so that parallel tests neither race to create it nor each
# wait for Wine's start-up.
echo "== windows: test under Wine" >&2
wine_prefix=build/windows/wineprefix
trap 'scripts/wine-server.sh stop "$wine_prefix"' EXIT
scripts/wine-server.sh start "$wine_prefix"
ctest --preset windows -j "$jobs" || status=1
echo "== digests of the samples: Linux and Windows" >&2
scripts/compare-digests.sh default windows || status=1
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

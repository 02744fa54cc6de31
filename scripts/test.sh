#!/usr/bin/env bash
# Builds Polykurv and runs every test: the optimised build (with its Debian
# package, label "package"), the sanitizer build, the web build under Node and
# its page in Chromium, and the 64- and 32-bit Windows builds (with their
# ZIPs) under Wine; and checks that the builds compute the same samples, bit
# for bit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test windows web webtest

jobs=$(nproc)
status=0

# Where 32-bit Wine runs through the emulator, making its prefix takes half an
# hour, nearly all of it waiting rather than computing: it is made beside the
# Linux and web builds.  The prefix script's lock makes the Windows tests
# below wait for it to be done.
mkdir -p build/windows
scripts/wine-prefix.sh build/windows/wineprefix win32 >build/windows/wineprefix.log 2>&1 &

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

# The Windows builds' tests run under Wine: the 64-bit build natively, the
# 32-bit one natively where the kernel runs 32-bit programs and otherwise
# through an emulator (see scripts/wine-env.sh), which is slow.  The prefix,
# one per build directory, is created and its server started before any
# test, so that parallel tests neither race to create it nor each wait for
# Wine's start-up; the server runs until the build's tests are done.
declare -A took
run_windows() {
  local preset=$1 arch=$2
  local prefix=build/$preset/wineprefix begin=$SECONDS per_case=ON
  # Under an emulator every Wine process costs a minute or more: one process
  # a test executable rather than one a case.
  (. scripts/wine-env.sh "$prefix" "$arch" && polykurv_wine_runs_here) || per_case=OFF
  echo "== $preset: configure and build" >&2
  cmake --preset "$preset" -DPOLYKURV_TEST_PER_CASE=$per_case >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test under Wine" >&2
  # Emulated Wine has been seen to stall while making a prefix; a bounded
  # wait keeps a stall from holding up the whole run, and fails it loudly.
  if timeout -k 60 1800 scripts/wine-server.sh start "$prefix" "$arch"; then
    ctest --preset "$preset" -j "$jobs" || status=1
    echo "== digests of the samples: Linux and $preset" >&2
    scripts/compare-digests.sh default "$preset" || status=1
  else
    echo "== $preset: FAILED: Wine's prefix or server for $prefix did not come up within 30 minutes;" \
      "see build/windows/wineprefix.log.  Its tests did not run." >&2
    status=1
  fi
  timeout -k 10 120 scripts/wine-server.sh stop "$prefix" "$arch" || true
  took[$preset]=$((SECONDS - begin))
}
stop_wine_servers() {
  local prefix
  for prefix in build/windows64/wineprefix build/windows/wineprefix build/default/tests/e2e/wineprefix{,64}{,-unmanaged}; do
    [ -d "$prefix" ] && timeout -k 10 120 scripts/wine-server.sh stop "$prefix" 2>/dev/null || true
  done
}
trap stop_wine_servers EXIT
run_windows windows64 win64
run_windows windows win32

# The end-to-end scenarios once more, against each Polykurv.exe under Wine,
# from the optimised build's test driver; each build has a prefix of its
# own.  The emulated 32-bit build runs those that cover the Windows backend's
# own code (label e2e_wine32_ci); all of them run where Wine needs no emulator,
# or with POLYKURV_ALL_WINE_SCENARIOS=1 (a release).
echo "== windows: end-to-end tests under Wine" >&2
begin=$SECONDS
cmake --preset default -DPOLYKURV_E2E_WINE=ON \
  -DPOLYKURV_WINDOWS_EXE="$PWD/build/windows/app/Polykurv.exe" \
  -DPOLYKURV_WINDOWS64_EXE="$PWD/build/windows64/app/Polykurv.exe" >/dev/null
cmake --build --preset default -j "$jobs"
scripts/wine-server.sh start build/default/tests/e2e/wineprefix64 win64
wine32_native() { (. scripts/wine-env.sh build/default/tests/e2e/wineprefix win32 && polykurv_wine_runs_here); }
if wine32_native || [ "${POLYKURV_ALL_WINE_SCENARIOS:-0}" = 1 ]; then
  wine32_scenarios=(-L '^e2e_wine32')
elif [ "${POLYKURV_WINE32_CI_SCENARIOS:-0}" = 1 ]; then
  wine32_scenarios=(-L '^e2e_wine32_ci$')
else
  # Under the emulator a prefix of their own and its first server start cost
  # the scenarios another half hour before the first one; the 64-bit build
  # runs every scenario through the same Windows backend natively.
  wine32_scenarios=()
  echo "== windows: the emulated 32-bit build's end-to-end scenarios are left out;" \
    "POLYKURV_WINE32_CI_SCENARIOS=1 runs those labelled e2e_wine32_ci, POLYKURV_ALL_WINE_SCENARIOS=1 all" >&2
fi
ctest --test-dir build/default -L '^e2e_wine64$' -j "$jobs" || status=1
if [ ${#wine32_scenarios[@]} -gt 0 ]; then
  scripts/wine-server.sh start build/default/tests/e2e/wineprefix win32
  ctest --test-dir build/default "${wine32_scenarios[@]}" -j "$jobs" || status=1
fi
took[e2e_wine]=$((SECONDS - begin))

echo "== Windows under Wine took: 64-bit ${took[windows64]} s (native), 32-bit ${took[windows]} s" \
  "($(wine32_native && echo native || echo emulated)), end-to-end ${took[e2e_wine]} s;" \
  "the whole run $SECONDS s" >&2
exit $status

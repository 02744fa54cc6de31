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

# The 32-bit Windows build's prefix is made beside the Linux builds: where
# Wine runs through an emulator, that takes minutes, with Debian 12's own
# QEMU half an hour.  The prefix script's lock makes the Windows tests below
# wait for it to be done.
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
# through an emulator (see scripts/wine-env.sh).  The prefix,
# one per build directory, is created and its server started before any
# test, so that parallel tests neither race to create it nor each wait for
# Wine's start-up; the server runs until the build's tests are done.
declare -A took
wine_emulated() { ! (. scripts/wine-env.sh "$1" "$2" && polykurv_wine_runs_here); }
# Under the emulator, Wine has been seen to hang now and then (one test
# process in several hundred, the same test passing at once when run again):
# there a test that times out runs once more.  A test that hangs by its own
# fault hangs again.
emulated_retry=(--repeat after-timeout:2)
# Starts the server of PREFIX (ARCH), making the prefix first if needed, and
# fails loudly if that fails or takes more than half an hour.
start_wine_server() {
  local result=0
  timeout -k 60 1800 scripts/wine-server.sh start "$1" "$2" || result=$?
  case $result in
    0) return 0 ;;
    124 | 137) echo "== FAILED: Wine's prefix or server $1 did not come up within 30 minutes" >&2 ;;
    *) echo "== FAILED: Wine's prefix or server $1 did not come up (exit $result)" >&2 ;;
  esac
  # The 32-bit build's prefix was begun in the background, with its own log.
  if [ "$1" = build/windows/wineprefix ] && [ -s build/windows/wineprefix.log ]; then
    sed 's/^/   /' build/windows/wineprefix.log >&2
  fi
  return 1
}
run_windows() {
  local preset=$1 arch=$2
  local prefix=build/$preset/wineprefix begin=$SECONDS per_case=ON retry=()
  # Under a slow emulator every Wine process costs a minute or more: one
  # process a test executable rather than one a case.
  ! (. scripts/wine-env.sh "$prefix" "$arch" && polykurv_wine_slow) || per_case=OFF
  wine_emulated "$prefix" "$arch" && retry=("${emulated_retry[@]}")
  echo "== $preset: configure and build" >&2
  cmake --preset "$preset" -DPOLYKURV_TEST_PER_CASE=$per_case >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test under Wine" >&2
  # Emulated Wine has been seen to stall while making a prefix; a bounded
  # wait keeps a stall from holding up the whole run, and fails it loudly.
  if start_wine_server "$prefix" "$arch"; then
    ctest --preset "$preset" -j "$jobs" "${retry[@]}" || status=1
    echo "== digests of the samples: Linux and $preset" >&2
    scripts/compare-digests.sh default "$preset" || status=1
  else
    echo "== $preset: its tests did not run." >&2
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
# own.  All of them, except under a slow emulator (see scripts/setup.sh),
# where each start of the program costs a minute: there the 64-bit build
# runs every scenario through the same Windows backend natively, and the
# 32-bit build those where its own code meets the system (label
# e2e_wine32_ci), or all of them with POLYKURV_ALL_WINE_SCENARIOS=1.
echo "== windows: end-to-end tests under Wine" >&2
begin=$SECONDS
cmake --preset default -DPOLYKURV_E2E_WINE=ON \
  -DPOLYKURV_WINDOWS_EXE="$PWD/build/windows/app/Polykurv.exe" \
  -DPOLYKURV_WINDOWS64_EXE="$PWD/build/windows64/app/Polykurv.exe" >/dev/null
cmake --build --preset default -j "$jobs"
start_wine_server build/default/tests/e2e/wineprefix64 win64 || status=1
e2e_prefix32=build/default/tests/e2e/wineprefix
if ! (. scripts/wine-env.sh $e2e_prefix32 win32 && polykurv_wine_slow) || [ "${POLYKURV_ALL_WINE_SCENARIOS:-0}" = 1 ]; then
  wine32_scenarios=(-L '^e2e_wine32')
else
  wine32_scenarios=(-L '^e2e_wine32_ci$')
fi
wine_emulated $e2e_prefix32 win32 && wine32_scenarios+=("${emulated_retry[@]}")
ctest --test-dir build/default -L '^e2e_wine64$' -j "$jobs" || status=1
if start_wine_server $e2e_prefix32 win32; then
  ctest --test-dir build/default "${wine32_scenarios[@]}" -j "$jobs" || status=1
else
  status=1
fi
took[e2e_wine]=$((SECONDS - begin))

echo "== Windows under Wine took: 64-bit ${took[windows64]} s (native), 32-bit ${took[windows]} s" \
  "($(wine_emulated $e2e_prefix32 win32 && echo emulated || echo native)), end-to-end ${took[e2e_wine]} s;" \
  "the whole run $SECONDS s" >&2
exit $status

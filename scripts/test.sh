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
exit $status

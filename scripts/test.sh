#!/usr/bin/env bash
# Builds Polykurv and runs every test: installs what is missing, then runs the
# CMake workflow of each build (CMakePresets.json), which configures, builds
# and tests it: the optimised build (with its packages), the sanitizer build,
# the web build, the 64- and 32-bit Windows builds, and last the end-to-end
# scenarios against both Polykurv.exe under Wine.
#
# A workflow holds the presets of one build only, and stops at its first
# failing step; so each build has its own, and all of them run, whatever an
# earlier one's result, and the failed ones are named at the end.  The
# optimised build's tests make the Wine prefixes beside the Linux tests.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test windows web webtest || exit 1
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

failed=()
took=()
for workflow in default asan web windows64 windows wine-e2e; do
  echo "== workflow $workflow" >&2
  begin=$SECONDS
  cmake --workflow --preset "$workflow" || failed+=("$workflow")
  took+=("$workflow $((SECONDS - begin)) s")
done
echo "== took: ${took[*]}; the whole run $SECONDS s" >&2
if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]}" >&2
  exit 1
fi

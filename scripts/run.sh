#!/usr/bin/env bash
# Builds Polykurv and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
echo "Polykurv: the window is not built yet; the model and its tests are." >&2

#!/usr/bin/env bash
# Compares the sample digests of several builds bit for bit:
#
#   scripts/compare-digests.sh BUILD...      (BUILD: default, windows, windows64, web)
#
# Each build's tests/sample_digest prints one digest per node configuration;
# the first build named is the reference and every other must print the same
# lines.  The Windows builds run under Wine, the web build under Node.  The
# builds must have been built (target sample_digest) beforehand.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

if [ $# -lt 2 ]; then
  echo "usage: compare-digests.sh BUILD BUILD... (default, windows, windows64, web)" >&2
  exit 2
fi

digest_of() {
  local dir=$root/build/$1/tests
  case $1 in
    windows*) "$here/wine-run.sh" "$dir/sample_digest.exe" | tr -d '\r' ;;
    web) node --no-experimental-fetch "$dir/sample_digest.js" ;;
    *) "$dir/sample_digest" ;;
  esac
}

reference=$1
shift
if ! expected=$(digest_of "$reference") || [ -z "$expected" ]; then
  echo "compare-digests: the $reference build printed no digest (is sample_digest built?)" >&2
  exit 1
fi
passed=0
failed=0
for build in "$@"; do
  if actual=$(digest_of "$build") && [ "$actual" = "$expected" ]; then
    echo "compare-digests: $build computes the same bits as $reference ($(wc -l <<<"$expected") cases)"
    passed=$((passed + 1))
  else
    echo "compare-digests: $build differs from $reference:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    failed=$((failed + 1))
  fi
done
echo "digests: $passed passed, $failed failed"
[ $failed -eq 0 ]

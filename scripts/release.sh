#!/usr/bin/env bash
# Makes a release: every download, built from the committed tree, into dist/:
# the Debian package, both Windows ZIPs and MSIs, the web page as a ZIP, and
# SHA256SUMS.  Each artefact is the very file its package tests (label
# package) made and unpacked, installed or started; each must carry the
# version of project(VERSION) in CMakeLists.txt.  Refuses a tree with
# uncommitted changes.  Takes about an hour on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain)" ]; then
  echo "release: the tree has uncommitted changes; commit or stash them first" >&2
  git status --short >&2
  exit 1
fi
version=$(sed -n '/^project(Polykurv/,/)/s/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no VERSION in CMakeLists.txt's project()" >&2; exit 1; }
commit=$(git rev-parse HEAD)
echo "release: Polykurv $version from $commit" >&2

scripts/setup.sh test windows web webtest
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# The release's own copy of the committed tree, built afresh; Wine's booted
# base prefixes are the tree's own, should it have them.
export POLYKURV_WINE_BASE=${POLYKURV_WINE_BASE:-$PWD/build/wine-base}
work=$PWD/build/release
rm -rf "$work" dist
mkdir -p "$work/src" dist
git archive "$commit" | tar -x -C "$work/src"
# The browser tests' npm packages, which setup.sh installed from the same lock file.
ln -s "$PWD/tests/web/node_modules" "$work/src/tests/web/node_modules"

# The optimised build first: its end-to-end harness starts the installed MSIs' programs.
for preset in default windows64 windows web; do
  echo "== $preset" >&2
  (cd "$work/src" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" &&
    ctest --preset "$preset" -L '^package$')
done

b=$work/src/build
cp "$b"/default/tests/package/deb/polykurv_"$version"_*.deb \
  "$b"/windows64/tests/package/zip/Polykurv-"$version"-win64.zip "$b"/windows64/Polykurv-"$version"-x64.msi \
  "$b"/windows/tests/package/zip/Polykurv-"$version"-win32.zip "$b"/windows/Polykurv-"$version"-x86.msi \
  "$b"/web/tests/web/zip/Polykurv-"$version"-web.zip dist/

# Each artefact's version, as it is inside.
fail() { echo "release: $*" >&2; exit 1; }
version_text=${version//./, }  # the version resource's text: "1, 0, 0, 1"
in_zip() { python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' "$@"; }
deb_version=$(dpkg-deb --field dist/polykurv_"$version"_*.deb Version)
[ "$deb_version" = "$version" ] || fail "the Debian package has version $deb_version"
for arch in win32 win64; do
  in_zip dist/Polykurv-"$version"-$arch.zip Polykurv-"$version"-$arch/Polykurv.exe | strings -el |
    grep -qx "$version_text" || fail "Polykurv.exe in the $arch ZIP does not carry version $version"
done
for arch in x86 x64; do
  msi_version=$(msiinfo export dist/Polykurv-"$version"-$arch.msi Property | tr -d '\r' |
    awk -F'\t' '$1 == "ProductVersion" { print $2 }')
  [ "$msi_version" = "$version" ] || fail "the $arch MSI has version $msi_version"
done
in_zip dist/Polykurv-"$version"-web.zip Polykurv-"$version"-web/Polykurv.wasm | strings -el |
  grep -qx "$version_text" || fail "the web page does not carry version $version"

(cd dist && sha256sum -- * >SHA256SUMS)
echo "release: Polykurv $version in dist/:" >&2
ls -l dist >&2

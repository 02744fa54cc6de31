#!/usr/bin/env bash
# Installs the build into a staging root and checks that everything a
# desktop needs is there:  check-install.sh CMAKE BUILD_DIR STAGE
set -euo pipefail
cmake=$1 build=$2 stage=$3
rm -rf "$stage"
"$cmake" --install "$build" --prefix "$stage/usr" --strip >/dev/null

id=io.github.polykurv.Polykurv
expected=(
  bin/polykurv
  lib/polykurv/modules/polykurv-atk.so
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/polykurv.1.gz
  share/doc/polykurv/copyright
  share/doc/polykurv/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
status=0
for file in "${expected[@]}"; do
  if [ ! -s "$stage/usr/$file" ]; then
    echo "missing: usr/$file" >&2
    status=1
  fi
done
# Each PNG has the size of its folder.
for size in 16 24 32 48 64 128 256; do
  png="$stage/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
  [ -s "$png" ] || continue
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
    echo "usr/share/icons/hicolor/${size}x$size: the icon is $width x $height" >&2
    status=1
  fi
done
if [ -x "$stage/usr/bin/polykurv" ] && LC_ALL=C readelf -S "$stage/usr/bin/polykurv" | grep -q '\.symtab'; then
  echo "usr/bin/polykurv is not stripped" >&2
  status=1
fi
exit $status

#!/usr/bin/env bash
# Installs, from Debian's packages, everything Polykurv needs to build, run and
# test on Linux and for Windows.  Safe to run again: it only installs what is
# missing.  Needs root or sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libfltk1.3-dev libx11-dev libxext-dev libxft-dev libfontconfig1-dev
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  fonts-liberation fontconfig locales
  xvfb xdotool x11-utils openbox imagemagick libxdamage-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine32:i386
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ "${need_update:-0}" = 1 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}" >&2
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# The Windows build runs under a German Wine (as its users' systems are),
# which needs the German locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "setup: generating the locale de_DE.UTF-8" >&2
  as_root localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi

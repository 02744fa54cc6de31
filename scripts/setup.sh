#!/usr/bin/env bash
# Installs, from Debian's packages, what Polykurv needs:
#
#   scripts/setup.sh [GROUP...]
#
# run       building and running the Linux program (the default), with ATK,
#           its AT-SPI bridge and libdbus for screen readers, and libpng for
#           the clipboard's pictures
# headless  running it without a display: a virtual X server, a window
#           manager, xdotool and ImageMagick for the screenshot
# windows   building the Windows programs (32 and 64 bit) and their MSI
#           installers and running them under Wine: mingw-w64, msitools
#           (wixl, msiinfo), Wine with its own fonts, the i386
#           architecture, a German locale, and where the kernel runs no
#           32-bit programs (or with POLYKURV_WINE_EMULATE=1) QEMU's
#           user-mode emulator for them (from bookworm-backports, which it
#           adds to apt's sources)
# test      the optimised build with its tests and its Debian package (the
#           preset "default"): run and headless, GoogleTest, Benchmark,
#           xclip to read the clipboard and xfsettingsd (xfce4-settings) as
#           the clipboard manager that keeps it, the packaging tools and
#           validators (dpkg-dev, lintian, appstream, desktop-file-utils),
#           and a private accessibility bus with its client library and the
#           screen reader Orca (dbus-daemon, at-spi2-core, libatspi2.0-dev,
#           orca)
# web       building the web page: Emscripten with the Node it runs under, and
#           the Liberation fonts the page ships
# webtest   the browser tests of the web build: Debian's Chromium and
#           Firefox ESR, and the npm packages that drive them, as pinned in
#           tests/web/package-lock.json
# cleanroom the clean-room check (scripts/clean-room.sh): debootstrap, and a
#           virtual X server with xdotool and ImageMagick for its screenshots
#
# Safe to run again: it only installs what is missing.  Needs root or sudo.
set -euo pipefail

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(run)

# The resource compiler of binutils-mingw-w64 builds the resources of the
# Linux program too.  It preprocesses the resource script with the mingw-w64 C
# compiler, whose headers (mingw-w64-i686-dev) hold winresrc.h; without it,
# it falls back to the host's compiler, which has neither.  rsvg-convert and
# Python render the icons.
resource_packages=(
  binutils-mingw-w64-i686 gcc-mingw-w64-i686-win32 python3 librsvg2-bin
)
run_packages=(
  cmake g++ make pkg-config "${resource_packages[@]}"
  libfltk1.3-dev libx11-dev libxext-dev libxft-dev libfontconfig1-dev
  libatk1.0-dev libatk-bridge2.0-0 libdbus-1-dev libpng-dev
  fonts-liberation fontconfig x11-utils
)
headless_packages=(
  xvfb xdotool openbox imagemagick
)
# Without fonts-wine, Wine draws the window menu's symbols and some
# punctuation in message boxes with fonts that lack them.
windows_packages=(
  g++-mingw-w64-i686 g++-mingw-w64-x86-64-posix wine wine32:i386 wine64 fonts-wine locales wixl msitools
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  libxdamage-dev xrestop xclip xfce4-settings
  dpkg-dev file lintian appstream desktop-file-utils clang-format
  dbus-daemon at-spi2-core libatspi2.0-dev orca
)
# Debian's Emscripten loads its JavaScript optimiser's parser (acorn) from
# Debian's Node module folder, so node-acorn is named even though it is a
# dependency.
web_packages=(
  cmake make emscripten node-acorn nodejs "${resource_packages[@]}" fonts-liberation
)
webtest_packages=(chromium firefox-esr)
cleanroom_packages=(debootstrap xvfb xdotool x11-utils imagemagick)

packages=()
need_i386=0
need_locale=0
need_npm=0
for group in "${groups[@]}"; do
  case $group in
    run) packages+=("${run_packages[@]}") ;;
    headless) packages+=("${run_packages[@]}" "${headless_packages[@]}") ;;
    windows)
      packages+=("${run_packages[@]}" "${windows_packages[@]}")
      need_i386=1
      need_locale=1
      ;;
    test) packages+=("${run_packages[@]}" "${headless_packages[@]}" "${test_packages[@]}") ;;
    web) packages+=("${web_packages[@]}") ;;
    webtest)
      packages+=("${webtest_packages[@]}")
      need_npm=1
      ;;
    cleanroom) packages+=("${cleanroom_packages[@]}") ;;
    *)
      echo "setup: unknown group \"$group\" (run, headless, windows, test, web, webtest, cleanroom)" >&2
      exit 2
      ;;
  esac
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Another apt run (a second setup, an unattended upgrade) holds the lock for
# a while; wait for it rather than fail.
apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}
# apt passes dpkg's and the maintainer scripts' messages, errors included, to
# its standard output: kept quiet while all goes well, shown when it fails.
apt_install() {
  local log status=0
  log=$(mktemp)
  apt_get install -y -qq --no-install-recommends "$@" >"$log" 2>&1 || status=$?
  if [ $status != 0 ]; then
    tail -n 40 "$log" >&2
    echo "setup: apt-get install failed (exit $status); free space on /: $(df -h --output=avail / | tail -n 1)" >&2
  fi
  rm -f "$log"
  return $status
}

if [ $need_i386 = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi

# Node.js may come from elsewhere with its own npm; Debian's npm only where
# there is none.
if [ $need_npm = 1 ] && ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  # Each package once, in the order first named.
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
  echo "setup: installing ${missing[*]}" >&2
  apt_get update -qq
  apt_install "${missing[@]}"
fi

# A kernel without IA-32 emulation cannot start 32-bit Wine; scripts/wine.py
# then runs it through qemu-i386 in a namespace of its own.  The i386 C
# library's loader, which wine32 brings, tells whether the kernel can.
# Debian 12's own QEMU (7.2) searches the emulated address space page by page
# on each of the many mappings Wine makes, so that every Wine process spends a
# minute or two in it before its first instruction; QEMU 8.1 and later keep
# that space in a tree, and bookworm-backports has such a QEMU (a static build,
# which pulls in nothing else from backports).  Backports are added to apt's
# sources from the machine's own Debian archive; nothing is installed from
# them unless asked for by name.
qemu_minimum=1:8.1
backports_list=/etc/apt/sources.list.d/polykurv-bookworm-backports.sources
add_backports() {
  apt-cache policy 2>/dev/null | grep -q ' bookworm-backports/main ' && return 0
  local mirror
  mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
    awk '$1 == "bookworm" { print $2; exit }')
  [ -n "$mirror" ] || return 1
  echo "setup: adding bookworm-backports from $mirror to apt's sources ($backports_list)" >&2
  printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\nSigned-By: %s\n' \
    "$mirror" /usr/share/keyrings/debian-archive-keyring.gpg | as_root tee "$backports_list" >/dev/null
  apt_get update -qq
}
# POLYKURV_WINE_EMULATE=1 takes that path on any machine (scripts/wine.py).
if [ $need_i386 = 1 ] && { [ "${POLYKURV_WINE_EMULATE:-0}" = 1 ] || ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; }; then
  qemu_version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
  if [ -z "$qemu_version" ] || dpkg --compare-versions "$qemu_version" lt "$qemu_minimum"; then
    echo "setup: installing qemu-user from bookworm-backports for the 32-bit programs" >&2
    if ! { add_backports && apt_install -t bookworm-backports qemu-user; }; then
      echo "setup: qemu-user from bookworm-backports could not be installed; Debian 12's own runs" \
        "32-bit Wine, but a hundred times slower" >&2
      [ -n "$qemu_version" ] || apt_install qemu-user
    fi
  fi
fi

# The Windows build runs under a German Wine (as its users' systems are),
# which needs the German locale.
if [ $need_locale = 1 ] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "setup: generating the locale de_DE.UTF-8" >&2
  as_root localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi

# The browser tests' npm packages, exactly as locked.  `npm ci` runs only when node_modules is
# missing or older than the lock file, so a second run installs nothing.
if [ $need_npm = 1 ]; then
  web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  stamp="$web_tests/node_modules/.package-lock.json"
  if [ ! -f "$stamp" ] || [ "$web_tests/package-lock.json" -nt "$stamp" ]; then
    echo "setup: installing the browser tests' npm packages (npm ci)" >&2
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi

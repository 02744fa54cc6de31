# Environment for running the project's Windows executables under Wine.
# Source it:  . scripts/wine-env.sh [PREFIX [win32|win64]]
#
# PREFIX defaults to $POLYKURV_WINEPREFIX.  Each build directory has its own
# prefix, so test runs never share state with a user's ~/.wine or with each
# other.  The 32-bit build gets a win32 prefix, which is quicker to create
# than a 64-bit one with WoW64; the 64-bit build a win64 prefix, run by
# Wine's 64-bit loader.  Without the second argument the architecture is
# $POLYKURV_WINEARCH, else that of the existing prefix, else win32.
#
# It also defines polykurv_wine_exec, which runs a command of Wine's for
# this prefix: directly where the kernel runs the loader, and otherwise (a
# kernel without IA-32 emulation and the 32-bit loader) in a user namespace
# whose own binfmt_misc hands 32-bit programs to qemu-i386.  That namespace
# belongs to the prefix's persistent wine server (scripts/wine-server.sh),
# which holds it for the whole run; without one, the command gets a
# namespace of its own.

polykurv_prefix=${1:-${POLYKURV_WINEPREFIX:-}}
if [ -z "$polykurv_prefix" ]; then
  echo "wine-env: no prefix given (argument or POLYKURV_WINEPREFIX)" >&2
  return 2 2>/dev/null || exit 2
fi
mkdir -p "$polykurv_prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$polykurv_prefix" && pwd)
export POLYKURV_WINEPREFIX=$WINEPREFIX
unset polykurv_prefix

export WINEARCH=${2:-${POLYKURV_WINEARCH:-}}
if [ -z "$WINEARCH" ]; then
  if grep -qs '^#arch=win64' "$WINEPREFIX/system.reg"; then
    WINEARCH=win64
  else
    WINEARCH=win32
  fi
fi
export POLYKURV_WINEARCH=$WINEARCH
# The loader: Debian's "wine" starts the 32-bit one; the 64-bit one has no
# command of its own.
if [ "$WINEARCH" = win64 ]; then
  POLYKURV_WINE=/usr/lib/wine/wine64
else
  POLYKURV_WINE=wine
fi

# Wine's own diagnostics would bury the test output.
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs (they would wait for a click forever) and
# no menu entries or file associations written into the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A private runtime directory, so nothing meets a desktop session's sockets.
export XDG_RUNTIME_DIR="$WINEPREFIX.run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The wine server that holds the prefix's emulating namespace, if any.
POLYKURV_WINE_HOLDER=$XDG_RUNTIME_DIR/namespace-holder

# Whether this prefix's loader runs here: natively (always the 64-bit one on
# the machines the project supports), or because this is the emulating
# namespace.
polykurv_wine_runs_here() {
  [ "$WINEARCH" = win64 ] || [ -n "${POLYKURV_WINE_EMULATED:-}" ] || "$POLYKURV_WINE" --version >/dev/null 2>&1
}

# Whether this prefix's programs run through an emulator too slow for a Wine
# process a test case: QEMU before 8.1 (see scripts/setup.sh) spends a
# minute or two in each Wine process's start.
polykurv_wine_slow() {
  polykurv_wine_runs_here && return 1
  local version
  version=$(qemu-i386 --version 2>/dev/null | awk 'NR == 1 { print $3 }')
  [ -z "$version" ] || dpkg --compare-versions "$version" lt 8.1
}

# The pid of the living holder of the prefix's namespace, if there is one.
# The file keeps its start time too, so a reused pid does not count.
polykurv_wine_holder() {
  local pid start
  read -r pid start 2>/dev/null <"$POLYKURV_WINE_HOLDER" || return 1
  [ -n "$pid" ] && [ "$(cut -d' ' -f22 "/proc/$pid/stat" 2>/dev/null)" = "$start" ] && echo "$pid"
}

# Runs COMMAND... (in place of the shell) in a new emulating namespace: an
# outer user namespace, where this user is root, mounts its own binfmt_misc
# and registers i386 ELF for qemu-i386; an inner one gives the user back its
# own ids, which Wine insists on (its prefix and its server's directory in
# /tmp must belong to the user running it).  Programs in the inner namespace
# use the outer one's registration.  Nothing outside changes.
polykurv_wine_unshare() {
  local qemu
  qemu=$(command -v qemu-i386) || {
    echo "wine: this kernel runs no 32-bit programs, and qemu-i386 is missing: run scripts/setup.sh windows" >&2
    exit 1
  }
  local rule=':polykurv-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  rule+=':\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  rule+=":$qemu:POCF"
  export POLYKURV_WINE_EMULATED=1
  exec unshare --user --map-root-user --mount sh -c '
    if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null ||
       ! printf "%s" "$1" >/proc/sys/fs/binfmt_misc/register; then
      echo "wine: this kernel runs no 32-bit programs, nor lets a user namespace hand them to qemu-i386" \
           "(that needs Linux 6.7 or later)" >&2
      exit 1
    fi
    uid=$2 gid=$3
    shift 3
    exec unshare --user --map-user="$uid" --map-group="$gid" -- "$@"' \
    sh "$rule" "$(id -u)" "$(id -g)" "$@"
}

# Runs COMMAND... (in place of the shell) for this prefix, natively or in its
# emulating namespace.
polykurv_wine_exec() {
  if polykurv_wine_runs_here; then
    exec "$@"
  fi
  local holder
  if holder=$(polykurv_wine_holder); then
    POLYKURV_WINE_EMULATED=1 exec nsenter --target "$holder" --user --preserve-credentials -- "$@"
  fi
  polykurv_wine_unshare "$@"
}

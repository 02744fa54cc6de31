# Environment for running the project's Windows executables under Wine.
# Source it:  . scripts/wine-env.sh [PREFIX]
#
# PREFIX defaults to $POLYKURV_WINEPREFIX.  Each build directory has its own
# prefix, so test runs never share state with a user's ~/.wine or with each
# other.  The prefix is 32-bit: the program is a 32-bit Windows program, and
# a win32 prefix is quicker to create than a 64-bit one with WoW64.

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
export WINEARCH=win32
# Wine's own diagnostics would bury the test output.
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs (they would wait for a click forever) and
# no menu entries or file associations written into the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A private runtime directory, so nothing meets a desktop session's sockets.
export XDG_RUNTIME_DIR="$WINEPREFIX.run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

#!/usr/bin/env bash
# Keeps Wine warm for a test run:  scripts/wine-server.sh start|stop PREFIX [win32|win64]
#
# Every Wine process needs the wine server and Wine's system services; when
# none is running, each test executable starts them anew and then waits for
# them to shut down, about 1.5 s per test natively and more than a minute
# under emulation.  "start" creates the prefix if needed, starts a persistent
# server and boots the services once, with their output sent to /dev/null so
# that they hold no test's output pipe open; where the prefix's programs need
# emulation, that server holds the emulating namespace in which all of them
# then run (see wine-env.sh).  Starting a running one does nothing.  "stop"
# ends them.  A server left behind by an interrupted run ends by itself ten
# minutes after the last program has exited, and its namespace with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

action=${1:-}
prefix=${2:-${POLYKURV_WINEPREFIX:-}}
arch=${3:-}

case $action in
  start)
    "$here/wine-prefix.sh" "$prefix" "$arch"
    . "$here/wine-env.sh" "$prefix" "$arch"
    if polykurv_wine_runs_here; then
      wineserver -p600 </dev/null >/dev/null 2>&1 || true
    else
      exec 8>"$POLYKURV_WINE_HOLDER.lock"
      flock 8
      polykurv_wine_holder >/dev/null && exit 0
      # A session of its own, so that a test's process group, which the test
      # driver may kill, does not take the server along.
      setsid bash -c '. "$1/wine-env.sh" "$2" "$3"; polykurv_wine_unshare wineserver -f -p600' \
        sh "$here" "$WINEPREFIX" "$WINEARCH" </dev/null >/dev/null 2>&1 8>&- &
      holder=$!
      echo "$holder $(cut -d' ' -f22 "/proc/$holder/stat")" >"$POLYKURV_WINE_HOLDER"
      # The server works in its own directory, where its socket appears once
      # it is ready.
      socket=/proc/$holder/cwd/socket
      for _ in $(seq 600); do
        [ -S "$socket" ] && break
        kill -0 "$holder" 2>/dev/null || break
        sleep 0.1
      done
      if [ ! -S "$socket" ]; then
        echo "wine-server: the wine server for $WINEPREFIX did not start" >&2
        exit 1
      fi
    fi
    # The services this starts live on; they must not hold the lock.
    (polykurv_wine_exec env -u DISPLAY -u WAYLAND_DISPLAY "$POLYKURV_WINE" cmd.exe /c exit) \
      </dev/null >/dev/null 2>&1 8>&-
    ;;
  stop)
    . "$here/wine-env.sh" "$prefix" "$arch"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: wine-server.sh start|stop PREFIX [win32|win64]" >&2
    exit 2
    ;;
esac

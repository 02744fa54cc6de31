#!/usr/bin/env bash
# Keeps Wine warm for a test run:  scripts/wine-server.sh start|stop PREFIX
#
# Every Wine process needs the wine server and Wine's system services; when
# none is running, each test executable starts them anew and then waits for
# them to shut down, about 1.5 s per test.  "start" creates the prefix if
# needed, starts a persistent server and boots the services once, with their
# output sent to /dev/null so that they hold no test's output pipe open.
# "stop" ends them.  A server left behind by an interrupted run ends by itself
# ten minutes after the last program has exited.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

action=${1:-}
prefix=${2:-${POLYKURV_WINEPREFIX:-}}
case $action in
  start)
    "$here/wine-prefix.sh" "$prefix"
    . "$here/wine-env.sh" "$prefix"
    wineserver -p600 </dev/null >/dev/null 2>&1
    env -u DISPLAY -u WAYLAND_DISPLAY wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
  stop)
    . "$here/wine-env.sh" "$prefix"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: wine-server.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac

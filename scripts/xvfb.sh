# Starts a virtual X server on a display number it chooses itself
# (-displayfd), so that servers started at the same time never race for one:
#
#   . scripts/xvfb.sh
#   start_xvfb WIDTHxHEIGHT [Xvfb options...]
#
# Exports DISPLAY and sets xvfb_pid.  Returns non-zero, with the server's own
# words, if it did not start.  The caller ends it (kill "$xvfb_pid").
start_xvfb() {
  local size=$1
  shift
  local out log number=""
  out=$(mktemp)
  log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$out" >"$log" 2>&1 &
  xvfb_pid=$!
  # The server writes its display number once it accepts connections.
  for _ in $(seq 200); do
    number=$(head -n 1 "$out")
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$number" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    tail -n 5 "$log" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$out" "$log"
    return 1
  fi
  rm -f "$out" "$log"
  export DISPLAY=":$number"
}

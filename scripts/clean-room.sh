#!/usr/bin/env bash
# The README's commands, exactly as written there, on a freshly installed
# minimal Debian 12, each result checked:
#
#   scripts/clean-room.sh
#
# A minimal root file system (debootstrap --variant=minbase bookworm, from the
# archive this machine's apt uses) is made once and kept as a tarball in
# /var/cache/polykurv; every run unpacks a fresh copy, copies in a clean clone
# of the project's committed state and runs, inside it (pivot_root) as root:
# scripts/run.sh without a display, scripts/run.sh --web, the lines that
# build, install and package the Linux program, and scripts/run.sh --windows.
# The Debian package they make is then installed with apt into a second
# fresh root, where `polykurv` must start on a virtual X server.  The roots
# get this machine's network set-up (name service, apt sources, certificate
# authorities and the variables that point tools at them, proxies), nothing
# else.  Prints each command's time and download; fails with the command's
# last lines.  Each command runs in PID and mount namespaces of its own, so
# that its processes and mounts end with it, and so does the script.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
readme=$repo/README.md
if [ "$(id -u)" -ne 0 ]; then
  exec sudo "$0" "$@"
fi
# The script runs as the first process of a PID namespace of its own: should
# it be killed outright, every process it started ends with it.
if [ "${POLYKURV_CLEAN_ROOM_NAMESPACE:-}" != 1 ]; then
  POLYKURV_CLEAN_ROOM_NAMESPACE=1 exec unshare --pid --fork --kill-child --mount-proc "$0" "$@"
fi
"$repo/scripts/setup.sh" cleanroom
. "$repo/scripts/xvfb.sh"

cache=/var/cache/polykurv
base_tar=$cache/debian-bookworm-minbase.tar.gz
work=$(mktemp -d /var/tmp/polykurv-clean-room.XXXXXX)
mkdir "$work/logs"
pids=()
# Ends a command run by `session` (see in_root), given the pid of its
# `unshare`, and every process it started: they all live in the PID namespace
# whose first process is the child of `unshare`, which the kernel kills when
# `unshare` dies (--kill-child); that first process ends only once every
# other one in its namespace has.  Waits for it.
end_session() {
  local first
  first=$(pgrep -P "$1")
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  for _ in $(seq 100); do
    { [ -z "$first" ] || ! kill -0 "$first" 2>/dev/null; } && return 0
    sleep 0.2
  done
  return 1
}
cleanup() {
  local status=$?
  trap - ERR
  # Reaped here, quietly: the shell would otherwise report each as killed.
  for pid in ${session_pid:-} "${pids[@]}"; do
    end_session "$pid" || echo "clean-room: the processes of $pid did not end" >&2
  done
  wait 2>/dev/null || true
  # The commands' mounts belong to their own namespaces and vanish with them;
  # whatever is still mounted below the work folder goes here.
  findmnt -rn -o TARGET | grep "^$work/" | sort -r | xargs -r -n 1 umount -l || true
  rm -rf --one-file-system "$work"
  exit "$status"
}
trap cleanup EXIT
set -E
trap 'echo "clean-room: FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR
trap 'exit 130' INT
trap 'exit 143' TERM

say() { echo "clean-room: $*" >&2; }
elapsed() { date -u -d "@$(($(date +%s) - $1))" +%M:%S; }

# --- The README's commands -------------------------------------------------
# A command is taken from the README only if one of its shell blocks has it
# as a line of its own (a trailing comment aside), so that the two cannot
# drift apart.
readme_command() {
  if ! awk -v want="$1" '
      /^```/ { block = !block; next }
      block { sub(/[ \t]+#.*$/, ""); sub(/[ \t]+$/, ""); if ($0 == want) found = 1 }
      END { exit !found }' "$readme"; then
    say "the README has no line \"$1\" in a shell block any more; change this check with it"
    exit 1
  fi
  printf '%s\n' "$1"
}
run_linux=$(readme_command 'scripts/run.sh')
run_web=$(readme_command 'scripts/run.sh --web')
setup_test=$(readme_command 'scripts/setup.sh test')
build_default=$(readme_command 'cmake --preset default && cmake --build --preset default')
install_default=$(readme_command 'sudo cmake --install build/default --strip')
package_default=$(readme_command '(cd build/default && cpack)')
install_deb=$(readme_command 'sudo apt install ./polykurv_1.0.0.1_amd64.deb')
run_windows=$(readme_command 'scripts/run.sh --windows')
deb_name=${install_deb##*./}

# --- The minimal system ----------------------------------------------------
if [ ! -s "$base_tar" ]; then
  mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
    awk '$1 == "bookworm" { print $2; exit }')
  [ -n "$mirror" ] || { say "this machine's apt has no source for bookworm"; exit 1; }
  say "making a minimal Debian 12 from $mirror (once; kept in $base_tar)"
  start=$(date +%s)
  debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/logs/debootstrap.log" 2>&1 || {
    tail -n 20 "$work/logs/debootstrap.log" >&2
    say "debootstrap failed"
    exit 1
  }
  chroot "$work/base" apt-get clean
  mkdir -p "$cache"
  tar -C "$work/base" --numeric-owner -czf "$base_tar.part" .
  mv "$base_tar.part" "$base_tar"
  rm -rf --one-file-system "$work/base"
  say "minimal system made in $(elapsed "$start")"
fi

# The network set-up a user's own machine has: this machine's, passed on.
network_env=()
while IFS= read -r -d '' entry; do
  name=${entry%%=*} value=${entry#*=}
  case $name in
    http_proxy | https_proxy | no_proxy | HTTP_PROXY | HTTPS_PROXY | NO_PROXY) network_env+=("$entry") ;;
    *)
      case $value in
        /etc/ssl/* | /etc/pki/* | /usr/local/share/ca-certificates/* | /usr/share/ca-certificates/*)
          network_env+=("$entry") ;;
      esac ;;
  esac
done < <(env -0)

new_root() {
  local root=$work/$1 entry value
  mkdir "$root"
  tar -C "$root" --numeric-owner -xzf "$base_tar"
  cp -L /etc/resolv.conf /etc/hosts "$root/etc/"
  rm -f "$root/etc/apt/sources.list"
  # Not those that scripts/setup.sh adds: the root must show that it does.
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    case $file in */polykurv-*) continue ;; esac
    [ -f "$file" ] && cp "$file" "$root$file"
  done
  # The certificate authorities: the bundle, the local ones (which a later
  # update-ca-certificates in the root adds to its own bundle) and whatever
  # the variables name.
  mkdir -p "$root/etc/ssl/certs" "$root/usr/local/share/ca-certificates"
  cp -L /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
  cp -rL /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
  for entry in "${network_env[@]}"; do
    value=${entry#*=}
    if [ -f "$value" ] && [ ! -e "$root$value" ]; then
      mkdir -p "$(dirname "$root$value")"
      cp -L "$value" "$root$value"
    fi
  done
}

# in_root ROOT DIR COMMAND [NAME=VALUE...]: sets `session` to the command
# line that runs COMMAND with bash in ROOT's DIR, as root, in PID and mount
# namespaces of its own (its processes and mounts end with it), for an hour
# at most.  A minimal system has no sudo, and root needs none: the README's
# "sudo" runs the rest of its line as it is.
in_root() {
  local root=$work/$1 dir=$2 command=$3
  shift 3
  # The root becomes the namespace's root with pivot_root rather than chroot:
  # the kernel gives no user namespace to a chrooted process, and Wine needs
  # one for its emulator where the kernel runs no 32-bit programs.
  session=(unshare --mount --pid --fork --kill-child -- /bin/bash -c '
    root=$1
    shift
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    cd "$root"
    pivot_root . .
    umount -l .
    cd /
    exec timeout -k 10 3600 /usr/bin/env -i "$@"' inner "$root"
    HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb
    "${network_env[@]}" "$@"
    /bin/bash -c "set -e; cd '$dir'; sudo() { \"\$@\"; }; $command")
}

# run_session LOG: runs `session` in the background and waits for it, so that
# a signal to this script is handled at once.
run_session() {
  "${session[@]}" </dev/null >"$1" 2>&1 &
  session_pid=$!
  local status=0
  wait "$session_pid" || status=$?
  session_pid=
  return $status
}

summary=()
# What apt and npm downloaded into a root so far, in bytes.
downloads() {
  local dirs=("$work/$1/var/cache/apt/archives" "$work/$1/root/.npm")
  { du -sbc "${dirs[@]}" 2>/dev/null || true; } | awk 'END { print $1 + 0 }'
}
fail() {
  say "FAILED: $1"
  [ -f "${2:-}" ] && { say "its last lines:"; tail -n 40 "$2" >&2; }
  printf '%s\n' "${summary[@]}" >&2
  exit 1
}

# step ROOT DIR COMMAND [NAME=VALUE...]: runs a command in the foreground,
# times it, measures what it downloaded, and fails loudly.
step_number=0
step() {
  local root=$1 dir=$2 command=$3 start before log
  shift 3
  step_number=$((step_number + 1))
  log=$work/logs/$step_number.log
  say "$command"
  before=$(downloads "$root")
  start=$(date +%s)
  in_root "$root" "$dir" "$command" "$@"
  if ! run_session "$log"; then
    fail "$command (after $(elapsed "$start"))" "$log"
  fi
  record "$root" "$command" "$start" "$before"
}
record() {
  local line
  line=$(printf '%-62s %6s %6d MiB' "$2" "$(elapsed "$3")" $((($(downloads "$1") - $4) / 1048576)))
  summary+=("$line")
  say "done: $line"
}
# check_plot FILE WHAT: FILE, in the project's folder in the user's root,
# must show the default plot, as the end-to-end tests' own judge
# (tests/e2e/CheckScreenshot.cpp) sees it, built there by the README's build.
check_plot() {
  in_root user "$project" "build/default/tests/e2e/check_screenshot $1"
  run_session "$work/logs/check.log" || fail "$2: the screenshot does not show the default plot" "$work/logs/check.log"
}

# --- The user's machine ----------------------------------------------------
start=$(date +%s)
new_root user
git clone --quiet --no-hardlinks "$repo" "$work/user/root/polykurv"
git -C "$work/user/root/polykurv" checkout --quiet --detach "$(git -C "$repo" rev-parse HEAD)"
say "fresh root with a clean clone of $(git -C "$repo" rev-parse --short HEAD) in $(elapsed "$start")"
project=/root/polykurv
tree=$work/user$project

step user "$project" "$run_linux"

# The web page is served until interrupted: the server ends once the page's
# screenshot is saved.
say "$run_web"
log=$work/logs/web.log
before=$(downloads user)
start=$(date +%s)
in_root user "$project" "$run_web"
"${session[@]}" </dev/null >"$log" 2>&1 &
web=$!
pids+=("$web")
until grep -q 'screenshot saved to' "$log"; do
  kill -0 "$web" 2>/dev/null || fail "$run_web ended" "$log"
  if grep -q '^run: the page could not be shown' "$log"; then fail "$run_web: no screenshot" "$log"; fi
  sleep 2
done
grep -q '^run: Polykurv is served at http://127.0.0.1:' "$log" || fail "$run_web: not served" "$log"
end_session "$web" || fail "$run_web: the server did not end"
record user "$run_web" "$start" "$before"

step user "$project" "$setup_test"
step user "$project" "$build_default"
check_plot build/run/polykurv-screenshot.png "$run_linux"
check_plot build/run-web/polykurv-screenshot.png "$run_web"
step user "$project" "$install_default" DESTDIR=/root/stage
[ -x "$work/user/root/stage/usr/local/bin/polykurv" ] || fail "$install_default: no usr/local/bin/polykurv"
step user "$project" "$package_default"
deb=$tree/build/default/$deb_name
[ -f "$deb" ] || fail "$package_default: no build/default/$deb_name"

# --- A second machine, on which the package is installed -----------------
start=$(date +%s)
new_root desk
cp "$deb" "$work/desk/root/"
in_root desk /root 'apt-get update -qq'
run_session "$work/logs/desk-update.log" || fail "apt-get update" "$work/logs/desk-update.log"
say "second fresh root with the package list in $(elapsed "$start")"
step desk /root "yes | $install_deb" DEBIAN_FRONTEND=noninteractive

# `polykurv` on a virtual X server of this machine: the root shares its
# network namespace, and with it the server's socket.
start_xvfb 1280x1024 || fail "Xvfb on this machine"
pids+=("$xvfb_pid")
in_root desk /root polykurv "DISPLAY=$DISPLAY"
"${session[@]}" </dev/null >"$work/logs/polykurv.log" 2>&1 &
program=$!
pids+=("$program")
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Polykurv$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || fail "polykurv ended at once" "$work/logs/polykurv.log"
  sleep 0.1
done
[ -n "$window" ] || fail "polykurv: no window" "$work/logs/polykurv.log"
sleep 1
xdotool key --window "$window" r 2>/dev/null
sleep 1
import -window root "$tree/desk.png"
check_plot desk.png "polykurv from the package"
end_session "$program" || fail "polykurv did not end"
summary+=("$(printf '%-62s %s' polykurv 'started, "rechne" drew the default plot')")
# Its disk space goes back before the largest download of all.
rm -rf --one-file-system "$work/desk"

# --- The Windows program ---------------------------------------------------
say "$run_windows"
log=$work/logs/windows.log
before=$(downloads user)
start=$(date +%s)
in_root user "$project" "$run_windows"
windows_status=0
run_session "$log" || windows_status=$?
record user "$run_windows" "$start" "$before"
file "$tree/build/run-windows/app/Polykurv.exe" | grep -q 'PE32 executable (GUI) Intel 80386' ||
  fail "$run_windows: no 32-bit Polykurv.exe" "$log"
[ $windows_status = 0 ] || fail "$run_windows (exit $windows_status)" "$log"
check_plot build/run-windows/polykurv-screenshot.png "$run_windows"

say "every command worked:"
printf '%-62s %6s %10s\n' command time download >&2
printf '%s\n' "${summary[@]}" >&2

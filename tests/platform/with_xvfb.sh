#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X server of its own, which ends with it.
#
#   with_xvfb.sh [XVFB OPTION...] -- COMMAND [ARGUMENT...]
set -u
xvfb_options=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  xvfb_options+=("$1")
  shift
done
shift
if ! command -v Xvfb >/dev/null; then
  echo "with_xvfb.sh: Xvfb is missing (Debian package xvfb)" >&2
  exit 1
fi

xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null' EXIT

# Starts Xvfb on the display; succeeds once the server that answers there is this one (its
# lock file holds its process id), not one that another program started meanwhile. Without
# -noreset the server starts afresh whenever its last client leaves, and drops the
# connections that arrive meanwhile.
start_on() {
  local display="$1"
  Xvfb ":${display}" -screen 0 1024x768x24 -nolisten tcp -noreset "${xvfb_options[@]}" >"${VORLIN_XVFB_LOG:-/dev/null}" 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do
    if ! kill -0 "$xvfb" 2>/dev/null; then
      wait "$xvfb" 2>/dev/null
      xvfb=""
      return 1
    fi
    if [ -e "/tmp/.X11-unix/X${display}" ] &&
      [ "$(tr -d ' \n' <"/tmp/.X${display}-lock" 2>/dev/null)" = "$xvfb" ]; then
      return 0
    fi
    sleep 0.05
  done
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
  return 1
}

# A display number nobody uses, from 120 up, where the desktop's own do not live.
for _ in $(seq 1 20); do
  display=$((120 + RANDOM % 800))
  if [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; then
    continue
  fi
  if start_on "$display"; then
    DISPLAY=":${display}" "$@"
    exit $?
  fi
done
echo "with_xvfb.sh: no virtual X server could be started" >&2
exit 1

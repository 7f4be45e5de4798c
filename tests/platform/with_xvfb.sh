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

# A display number nobody uses: from 120 up, where the desktop's own do not live.
display=$((120 + RANDOM % 500))
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":${display}" -screen 0 1024x768x24 -nolisten tcp "${xvfb_options[@]}" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with_xvfb.sh: Xvfb :${display} did not start" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":${display}" "$@"

#!/usr/bin/env bash
# Runs a command on a private virtual X server of its own, which ends with it:
#   scripts/with-xvfb.sh [XVFB OPTION... --] COMMAND [ARGUMENT...]
# The command's exit status is the script's. The server takes the first free display
# number itself (-displayfd), so runs side by side never collide. Without -noreset the server
# would start afresh whenever its last client leaves, dropping connections meanwhile.
set -u
xvfb_options=()
if printf '%s\n' "$@" | grep -qx -- '--'; then
  while [ "$1" != "--" ]; do
    xvfb_options+=("$1")
    shift
  done
  shift
fi
if ! command -v Xvfb >/dev/null; then
  echo "with-xvfb.sh: Xvfb is missing (Debian package xvfb)" >&2
  exit 1
fi
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "${xvfb_options[@]}" \
  3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 1 200); do
  [ -s "$display_file" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with-xvfb.sh: the virtual X server did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$display_file" ]; then
  echo "with-xvfb.sh: the virtual X server did not start" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$display_file")" "$@"

#!/usr/bin/env bash
# Runs a command on a private virtual X server of its own, which ends with it:
#   scripts/with-xvfb.sh COMMAND [ARGUMENTS...]
# The command's exit status is the script's.
set -u
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$display_file" ] && break
  sleep 0.05
done
if [ ! -s "$display_file" ]; then
  echo "with-xvfb: the virtual X server did not start" >&2
  kill "$xvfb" 2>/dev/null
  rm -f "$display_file"
  exit 1
fi
export DISPLAY=":$(head -n1 "$display_file")"
rm -f "$display_file"
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status

#!/usr/bin/env bash
# Vorlin at work on the display in DISPLAY: a terminal, the program with a few sample items,
# and a user typing into the terminal. Prints what the terminal received; saves a
# screenshot as build/default/demo.png. Used by run.sh when there is no display.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/default"
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$WORK"' EXIT

# Sample items: two replacements, a fast replacement, the calculator and a completion.
DATA="$WORK/data"
mkdir -p "$DATA"
key() { "$BUILD/tools/vorlinctl/vorlinctl" key "$1"; }
{
  printf '<vorlin>\r\n'
  printf '<item key="%s" name="brb" mnemonic="brb" kind="0" trigger="9,13,32" replacement="be right back" />\r\n' "$(key brb)"
  printf '<item key="%s" name="ty" mnemonic="ty" kind="0" trigger="9,13,32" replacement="thank you" />\r\n' "$(key ty)"
  printf '<item key="%s" name="(c)" mnemonic="(c)" kind="7" replacement="&#xA9;" />\r\n' "$(key '(c)')"
  printf '<item key="%s" name="calc" mnemonic="calc" kind="5" trigger="13,32" />\r\n' "$(key calc)"
  printf '<item key="%s" name="wonderful" mnemonic="wonderful" kind="2" trigger="9" />\r\n' "$(key wonderful)"
  printf '</vorlin>\r\n'
} >"$DATA/Vorlin.xml"
printf '<options>\r\n<options showsplash="False" />\r\n</options>\r\n' >"$DATA/Options.xml"

RECEIVED="$WORK/received.txt"
xterm -u8 -T "Vorlin demo" -geometry 90x12+40+40 -fa Monospace -fs 11 \
  -e /usr/bin/python3 "$ROOT/tests/e2e/x11/pty_recorder.py" --show "$RECEIVED" &
window=$(xdotool search --sync --onlyvisible --name "Vorlin demo" | head -n1)
xdotool windowfocus --sync "$window"

mkdir -p "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"
HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" "$BUILD/src/shell/vorlin" -inifile "$DATA" \
  >"$WORK/vorlin.log" 2>&1 &
for _ in $(seq 1 200); do
  grep -q ready "$WORK/vorlin.log" 2>/dev/null && break
  sleep 0.05
done

say() { xdotool type --delay 40 -- "$1"; }
say "Hi, brb "
say "- Vorlin (c) 2026, ty "
say "calc 6*7"
xdotool key Return
say " wond"
sleep 0.7
# The completion popup stands at the terminal's window now.
import -window root "$BUILD/demo.png" 2>/dev/null || true
xdotool key Tab
sleep 1

echo "Typed:    Hi, brb - Vorlin (c) 2026, ty calc 6*7<Return> wond<Tab>"
echo "Received: $(cat "$RECEIVED")"
echo "Screenshot: $BUILD/demo.png"

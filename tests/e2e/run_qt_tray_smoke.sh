#!/usr/bin/env bash
# The Qt smoke program under Wine on the X server: it must start, show its window (with the
# Windows platform and style plugins) and its tray icon, take what the user types through
# the X server, and end cleanly with a report when its tray menu's "Exit" is clicked. Needs
# DISPLAY, a Wine prefix and xdotool, as scripts/test.sh provides.
#
#   VORLIN_WINE_DLL_FOLDERS=QT_BIN:RUNTIME... run_qt_tray_smoke.sh PROGRAM.exe SCREENSHOT.png
set -u
PROGRAM="$1"
SCREENSHOT="$2"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/wine_program.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

require_x_server_and_xdotool

report="$WORK/report.txt"
rm -f "$SCREENSHOT"
start_qt_program "$PROGRAM" --report "$(winepath -w "$report")" \
  --screenshot "$(winepath -w "$SCREENSHOT")"
if ! window="$(wait_for_window "Vorlin Qt smoke" 60)"; then
  stop_program
  echo "FAIL: the window never appeared"
  exit 1
fi
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 40 "hello"
sleep 0.3
if ! menu="$(open_tray_menu "Vorlin Qt smoke menu")"; then
  stop_program
  echo "FAIL: no tray icon with a menu"
  exit 1
fi
click_last_menu_item "$menu"
if ! wait_for_program_end 30; then
  stop_program
  echo "FAIL: the program did not end through its tray menu's Exit"
  exit 1
fi

failures=0
expect() {
  if ! grep -qxF "$1" "$report" 2>/dev/null; then
    echo "FAIL: the report lacks [$1]"
    failures=$((failures + 1))
  fi
}
[ "$PROGRAM_STATUS" -eq 0 ] || {
  echo "FAIL: exit status $PROGRAM_STATUS"
  failures=$((failures + 1))
}
expect "platform: windows"
expect "style: windowsvista"
expect "window shown: yes"
expect "tray available: yes"
expect "tray visible: yes"
expect "typed: hello"
# Qt reads the product version of the version resource.
grep -qE '^application version: [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$' "$report" ||
  { echo "FAIL: no version from the version resource"; failures=$((failures + 1)); }
[ -s "$SCREENSHOT" ] || { echo "FAIL: no screenshot"; failures=$((failures + 1)); }
if [ "$failures" -ne 0 ]; then
  echo "report:"
  cat "$report" 2>/dev/null
  exit 1
fi
echo "ok   the Qt program started, showed its window and tray icon, took typed text and ended"

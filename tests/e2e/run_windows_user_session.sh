#!/usr/bin/env bash
# The Windows program as a user uses it, under Wine on the X server: Vorlin.exe runs on a
# data folder of its own (-inifile) and the user types into Wine's Notepad through the X
# server. "brb"+Space expands; "wond" opens the completion popup beside Notepad's caret while
# Notepad keeps the focus, and Tab accepts it; a second start leaves one instance and shows
# the first one's main window; the tray menu's "Exit" saves the data files and writes the
# automatic archive. What Notepad holds is read from Notepad itself (window_probe.exe).
# Screenshots of the popup and the main window go to SCREENSHOT_FOLDER.
#
#   run_windows_user_session.sh VORLIN.exe WINDOW_PROBE.exe DATA_FOLDER SCREENSHOT_FOLDER
#
# Needs DISPLAY, xdotool, ImageMagick's import and a Wine prefix (WINEPREFIX) where no other
# Vorlin runs. DATA_FOLDER is made (or emptied) here and left behind for the caller.
set -u
PROGRAM="$(realpath "$1")"
PROBE="$(realpath "$2")"
DATA="$3"
SCREENSHOTS="$4"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/wine_program.sh"
require_x_server_and_xdotool
if ! command -v import >/dev/null; then
  echo "needs ImageMagick's import for the screenshots" >&2
  exit 1
fi
NOTEPAD_PID=""
cleanup() {
  stop_program
  [ -n "$NOTEPAD_PID" ] && kill "$NOTEPAD_PID" 2>/dev/null && wait "$NOTEPAD_PID" 2>/dev/null
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
probe() {
  wine "$PROBE" "$@" 2>/dev/null
}
# The usage counts let the test see that "Exit" wrote the items back.
rm -rf "$DATA"
mkdir -p "$DATA" "$SCREENSHOTS"
printf '<vorlin>\r\n%s\r\n%s\r\n</vorlin>\r\n' \
  '<item key="3527218565" name="brb" mnemonic="brb" kind="0" trigger="9,13,32" replacement="be right back" usage="5" />' \
  '<item key="3118605267" name="wonderful" mnemonic="wonderful" kind="2" trigger="9" usage="5" />' \
  >"$DATA/Vorlin.xml"

start_qt_program "$PROGRAM" -inifile "$(winepath -w "$DATA")"
if ! wait_for_window "Wine System Tray" 60 >/dev/null; then
  fail "the program showed no tray icon"
  exit 1
fi

wine notepad >/dev/null 2>&1 &
NOTEPAD_PID=$!
if ! notepad="$(wait_for_window "Untitled - Notepad" 30)"; then
  fail "Notepad's window never appeared"
  exit 1
fi
# A new window is the foreground one; a click into the text makes sure of it (without a
# window manager, the X focus alone does not activate a Wine window).
window_geometry "$notepad"
notepad_x=$WINDOW_X notepad_y=$WINDOW_Y
if [ "$(probe foreground)" != "Notepad" ]; then
  click_at $((WINDOW_X + WINDOW_WIDTH / 2)) $((WINDOW_Y + WINDOW_HEIGHT / 2)) 1
fi
# The program looks at the foreground window five times a second and starts a fresh word
# when it has changed; a word begun before it has seen Notepad would lose its first
# letters. A user's first key comes later than that, and so does this one's.
sleep 0.6

# wait_for_notepad_text TEXT fails when Notepad does not come to hold TEXT within 5 s.
wait_for_notepad_text() {
  local report
  report="$(wine "$PROBE" wait-text Notepad "$1" 5000 2>&1)" || fail "Notepad: $report, not [$1]"
}

xdotool type --delay 40 "I brb"
xdotool key --delay 40 space
wait_for_notepad_text "I be right back "

xdotool type --delay 40 "wond"
if popup="$(wait_for_window "Vorlin completions" 5)"; then
  foreground="$(probe foreground)"
  [ "$foreground" == "Notepad" ] || fail "the popup took the foreground from Notepad to [$foreground]"
  # The popup opens under the caret where the hook saw the key, which is where the caret
  # stood before Notepad took that last letter: allow a character's width.
  read -r caret_x caret_y <<<"$(probe caret Notepad)"
  window_geometry "$popup"
  popup_x=$WINDOW_X popup_y=$WINDOW_Y
  if [ -z "${caret_y:-}" ] || [ $((caret_x - popup_x)) -lt -4 ] ||
    [ $((caret_x - popup_x)) -gt 16 ] || [ $((popup_y - caret_y)) -lt 8 ] ||
    [ $((popup_y - caret_y)) -gt 32 ]; then
    fail "the popup at ($popup_x, $popup_y) is not beside the caret at (${caret_x:-?}, ${caret_y:-?})"
  fi
  # Notepad's corner down to a little beyond the popup.
  shot_width=$((popup_x + WINDOW_WIDTH + 40 - notepad_x))
  shot_height=$((popup_y + WINDOW_HEIGHT + 20 - notepad_y))
  import -window root -crop "${shot_width}x${shot_height}+${notepad_x}+${notepad_y}" \
    "$SCREENSHOTS/windows-completion-popup.png"
  xdotool key Tab
  wait_for_notepad_text "I be right back wonderful"
  sleep 0.3
  xdotool search --onlyvisible --name "^Vorlin completions\$" >/dev/null 2>&1 &&
    fail "the popup is still open after Tab"
else
  fail "no completion popup after \"wond\""
fi

# A second start hands over to the first one, which shows its main window.
"$ROOT/scripts/wine-run.sh" "$PROGRAM" -platform windows:fontengine=freetype \
  -inifile "$(winepath -w "$DATA")" >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
if main_window="$(wait_for_window "Vorlin" 15)"; then
  sleep 1 # let it paint
  import -window "$main_window" "$SCREENSHOTS/windows-main-window.png"
else
  fail "the second start did not show the first one's main window"
fi
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the first instance ended"
[ "$(probe processes Vorlin.exe)" == "1" ] ||
  fail "$(probe processes Vorlin.exe) instances of Vorlin.exe run"

# "Exit" from the tray menu ends the program, which saves its data files and the archive.
if menu="$(open_tray_menu "Vorlin")"; then
  click_last_menu_item "$menu"
  if wait_for_program_end 30; then
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "the program ended with status $PROGRAM_STATUS"
    for file in Vorlin.xml Apps.xml Stats.xml Options.xml Vorlin.aaee; do
      [ -s "$DATA/$file" ] || fail "Exit left no $file"
    done
    grep -q 'name="brb"[^>]* usage="6"' "$DATA/Vorlin.xml" ||
      fail "Exit did not save brb's raised usage count"
  else
    fail "the program did not end through its tray menu's Exit"
  fi
else
  fail "no tray menu"
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok   in Notepad: brb+Space expands, the popup beside the caret keeps Notepad in front and" \
  "Tab accepts; a second start shows the first one's window; Exit saves"

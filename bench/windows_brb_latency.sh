#!/usr/bin/env bash
# Measures, under Wine on the X server, the time from the user's last key of "brb"+Space to
# the moment the target's EDIT control holds the expanded text: once for the installed-style
# Vorlin.exe typing into Wine's Notepad, once for the Win32 test host (the engine on the same
# hook library in a window of its own). The target's text is read by window_probe.exe, which
# polls the control and notes the time it first held the expected text; the key goes out with
# xdotool, so both numbers include xdotool's own start (a few milliseconds).
#
#   windows_brb_latency.sh VORLIN.exe TEST_HOST.exe WINDOW_PROBE.exe [ROUNDS]
#
# Needs DISPLAY, xdotool and a Wine prefix (scripts/virtual-desktop.sh provides both), and no
# other Vorlin running in that prefix. Prints each program's latencies and their median.
set -u
PROGRAM="$(realpath "$1")"
HOST="$(realpath "$2")"
PROBE="$(realpath "$3")"
ROUNDS="${4:-10}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/tests/e2e/wine_program.sh"
require_x_server_and_xdotool
WORK="$(mktemp -d)"
NOTEPAD_PID=""
cleanup() {
  stop_program
  [ -n "$NOTEPAD_PID" ] && kill "$NOTEPAD_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

write_items() {
  mkdir -p "$1"
  printf '<vorlin>\r\n%s\r\n</vorlin>\r\n' \
    '<item key="3527218565" name="brb" mnemonic="brb" kind="0" trigger="9,13,32" replacement="be right back" />' \
    >"$1/Vorlin.xml"
}

# measure CLASS LABEL types ROUNDS times "brb"+Space into the focused EDIT of that window
# class and prints the latencies in milliseconds and their median.
measure() {
  local class="$1" label="$2" expected="" latencies=() round
  for round in $(seq 1 "$ROUNDS"); do
    xdotool type --delay 40 "brb"
    expected+="be right back "
    wine "$PROBE" wait-text "$class" "$expected" 10000 >"$WORK/done" 2>"$WORK/error" &
    local probe=$!
    sleep 1.5 # the probe's own start under Wine
    local start="${EPOCHREALTIME/./}"
    xdotool key space
    if ! wait "$probe"; then
      echo "$label: round $round failed: $(cat "$WORK/error")" >&2
      return 1
    fi
    latencies+=("$((($(cat "$WORK/done") - start) / 100))")
    sleep 0.3
  done
  printf '%s\n' "${latencies[@]}" | sort -n | awk -v label="$label" '
    { value[NR] = $1 / 10; all = all sprintf(" %.1f", $1 / 10) }
    END { printf "%s: median %.1f ms; all:%s\n", label, value[int((NR + 1) / 2)], all }'
}

# Vorlin.exe and Notepad.
write_items "$WORK/vorlin"
start_qt_program "$PROGRAM" -inifile "$(winepath -w "$WORK/vorlin")"
wait_for_window "Wine System Tray" 60 >/dev/null || { echo "no tray icon" >&2; exit 1; }
wine notepad >/dev/null 2>&1 &
NOTEPAD_PID=$!
notepad="$(wait_for_window "Untitled - Notepad" 30)" || { echo "no Notepad" >&2; exit 1; }
window_geometry "$notepad"
click_at $((WINDOW_X + WINDOW_WIDTH / 2)) $((WINDOW_Y + WINDOW_HEIGHT / 2)) 1
sleep 0.5
measure Notepad "Vorlin.exe in Notepad"
kill "$NOTEPAD_PID" 2>/dev/null
NOTEPAD_PID=""
stop_program

# The test host: its window holds the EDIT and the focus.
write_items "$WORK/host"
"$ROOT/scripts/wine-run.sh" "$HOST" "$(winepath -w "$WORK/host")" \
  "$(winepath -w "$WORK/host-output.txt")" >/dev/null 2>&1 &
PROGRAM_PID=$!
host="$(wait_for_window "Vorlin test host" 30)" || { echo "no test host" >&2; exit 1; }
xdotool windowfocus --sync "$host"
sleep 0.5
measure VorlinTestHost "test host"

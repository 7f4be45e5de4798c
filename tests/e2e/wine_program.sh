# Helpers for the tests that run a Windows Qt program under Wine on the X server; sourced
# by the test scripts, which set ROOT to the checkout.

require_x_server_and_xdotool() {
  if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "needs an X server (DISPLAY) and xdotool" >&2
    exit 1
  fi
}

# start_qt_program PROGRAM ARGUMENT... starts it in the background (PROGRAM_PID). Qt's
# default font engine gets text heights wrong under Wine; FreeType's measures right. Wine
# does not hand QT_* variables to the program, so the choice goes on the command line.
start_qt_program() {
  # Not on the test's output: Wine's desktop process, which the program may start, would
  # hold it open, and ctest waits for it to close.
  "$ROOT/scripts/wine-run.sh" "$1" -platform windows:fontengine=freetype "${@:2}" \
    >/dev/null 2>&1 &
  PROGRAM_PID=$!
}

# wait_for_window TITLE SECONDS prints the id of the first visible window with that title.
wait_for_window() {
  wait_for_new_window "$1" "$2" ""
}

# wait_for_program_end SECONDS waits for PROGRAM_PID and sets PROGRAM_STATUS; false when it
# is still running after that long.
wait_for_program_end() {
  local tenths=$(($1 * 10))
  for _ in $(seq 1 "$tenths"); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      wait "$PROGRAM_PID"
      PROGRAM_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

stop_program() {
  kill "$PROGRAM_PID" 2>/dev/null
  wait "$PROGRAM_PID" 2>/dev/null
}

# window_geometry WINDOW sets WINDOW_X, WINDOW_Y, WINDOW_WIDTH and WINDOW_HEIGHT.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/WINDOW_/')"
}

# click_at X Y BUTTON moves the pointer there, lets Wine see it arrive, then clicks: a click
# that comes with the move is lost now and then.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click "$3"
}

# wait_for_new_window TITLE SECONDS OLD_WINDOWS prints the id of the first visible window
# with that title that is not among OLD_WINDOWS (ids separated by white space).
wait_for_new_window() {
  local title="$1" tenths=$(($2 * 10)) old=" ${3//$'\n'/ } " window
  for _ in $(seq 1 "$tenths"); do
    for window in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      if [[ "$old" != *" $window "* ]]; then
        echo "$window"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# open_tray_menu MENU_TITLE right-clicks the first icon in Wine's stand-in tray (the window
# "Wine System Tray", which Wine shows when no X tray is running) and prints the id of the
# menu's window; windows of that title that were open before do not count.
open_tray_menu() {
  local tray menu old_windows
  tray="$(wait_for_window "Wine System Tray" 10)" || return 1
  old_windows="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)"
  # Without a window manager, a window opened later may lie over the tray.
  xdotool windowraise "$tray"
  window_geometry "$tray"
  # The program may still be starting: its icon comes when it is ready.
  for _ in 1 2 3 4 5; do
    click_at $((WINDOW_X + WINDOW_HEIGHT / 2)) $((WINDOW_Y + WINDOW_HEIGHT / 2)) 3
    if menu="$(wait_for_new_window "$1" 3 "$old_windows")"; then
      echo "$menu"
      return 0
    fi
  done
  return 1
}

# click_last_menu_item MENU clicks the lowest item of a menu window.
click_last_menu_item() {
  window_geometry "$1"
  click_at $((WINDOW_X + WINDOW_WIDTH / 2)) $((WINDOW_Y + WINDOW_HEIGHT - 12)) 1
}

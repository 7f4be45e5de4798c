#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own: a silent per-user install
# puts the deploy folder's files, the Start-menu entry, the uninstall entry and (asked for)
# the start with Windows in place; the installed program, on its own DLLs and plugins, serves
# a user typing into Notepad (run_windows_user_session.sh, with screenshots into
# SCREENSHOT_FOLDER); it starts on the default data folder and ends through its tray menu; an
# uninstall refuses while it runs; a silent uninstall removes the program, its entry and its
# Run value, and leaves the user's data folders alone. The portable zip holds the same files.
# Needs DISPLAY, xdotool and ImageMagick, as scripts/test.sh provides.
#
#   run_windows_installer.sh SETUP.exe PORTABLE.zip DEPLOY_FOLDER WINDOW_PROBE.exe \
#                            SCREENSHOT_FOLDER
set -u
INSTALLER="$(realpath "$1")"
ZIP="$(realpath "$2")"
DEPLOY="$(realpath "$3")"
PROBE="$(realpath "$4")"
SCREENSHOTS="$5"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/wine_program.sh"
WORK="$(mktemp -d)"
export WINEPREFIX="$WORK/prefix"
# The installed program must run on what the installer put beside it.
unset VORLIN_WINE_DLL_FOLDERS WINEPATH
cleanup() {
  wineserver -k >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT
require_x_server_and_xdotool
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

deploy_files="$(cd "$DEPLOY" && find . -type f | sed 's|^\./||' | sort)"

# The zip holds the deploy folder under "Vorlin/".
zip_files="$(cd "$WORK" && cmake -E tar tf "$ZIP" | grep -v '/$' | sed 's|^Vorlin/||' | sort)"
[ "$zip_files" == "$deploy_files" ] || fail "the zip's files differ from the deploy folder's"

wine wineboot --init >/dev/null 2>&1
# A Windows folder of the prefix, as a Linux path.
windows_folder() {
  winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null | sed 's|/$||'
}
local_app_data="$(windows_folder LOCALAPPDATA)"
start_menu="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
program_folder="$local_app_data/Programs/Vorlin"
data_folder="$local_app_data/Vorlin"
if [ ! -d "$local_app_data" ]; then
  echo "FAIL: no local application-data folder in the new Wine prefix"
  exit 1
fi
mkdir -p "$data_folder"
printf '<vorlin>\r\n</vorlin>\r\n' >"$data_folder/Vorlin.xml"

registry_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlin'
installed_exe_windows="$(winepath -w "$program_folder")\\Vorlin.exe"

# Install, silently, with the start with Windows.
wine "$INSTALLER" /S /AUTOSTART >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the installer ended with status $status"
installed_files="$(cd "$program_folder" 2>/dev/null && find . -type f | sed 's|^\./||' | sort)"
[ "$installed_files" == "$(printf '%s\nUninstall.exe' "$deploy_files" | sort)" ] ||
  fail "the installed files differ from the deploy folder's: $installed_files"
[ -f "$start_menu/Vorlin.lnk" ] || fail "no Start-menu entry"
[ "$(registry_value "$RUN_KEY" Vorlin)" == "$installed_exe_windows" ] ||
  fail "the Run value is [$(registry_value "$RUN_KEY" Vorlin)], not [$installed_exe_windows]"
[ "$(registry_value "$UNINSTALL_KEY" DisplayName)" == "Vorlin" ] || fail "no uninstall entry"

# The installed program as a user uses it, on a data folder of its own.
user_data="$WORK/user-data"
bash "$ROOT/tests/e2e/run_windows_user_session.sh" "$program_folder/Vorlin.exe" "$PROBE" \
  "$user_data" "$SCREENSHOTS" || fail "the installed program failed its user"

# The installed program runs on what lies beside it, on the default data folder, with its
# icon and menu in the notification area.
start_qt_program "$program_folder/Vorlin.exe"
if menu="$(open_tray_menu "Vorlin")"; then
  # The program file is in use: the uninstaller refuses and removes nothing. Run in place
  # (_?=) so that its exit status is the uninstaller's own.
  wine "$program_folder/Uninstall.exe" /S "_?=$(winepath -w "$program_folder")" >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "an uninstall while the program runs ended with status $status"
  [ -f "$program_folder/Vorlin.exe" ] && [ -f "$program_folder/Qt6Core.dll" ] ||
    fail "an uninstall while the program runs removed files"
  # "Exit" ends the program, which saves its data files and the automatic archive.
  click_last_menu_item "$menu"
  wait_for_program_end 30 || {
    stop_program
    fail "the installed program did not end through its tray menu's Exit"
  }
  [ -f "$data_folder/Vorlin.xml" ] && [ -f "$data_folder/Vorlin.aaee" ] ||
    fail "the installed program left no data files: $(ls "$data_folder")"
else
  stop_program
  fail "the installed program showed no tray icon with a menu"
fi
cp -a "$data_folder" "$WORK/data-before-uninstall"
cp -a "$user_data" "$WORK/user-data-before-uninstall"

# Uninstall as Windows does: the uninstaller copies itself away, returns, and the copy
# removes the folder; wait for this prefix's Wine to finish.
wine "$program_folder/Uninstall.exe" /S >/dev/null 2>&1
wineserver -w
[ ! -e "$program_folder" ] || fail "the program folder is still there: $(ls -R "$program_folder")"
[ ! -e "$start_menu/Vorlin.lnk" ] || fail "the Start-menu entry is still there"
[ -z "$(registry_value "$RUN_KEY" Vorlin)" ] || fail "the Run value is still there"
[ -z "$(registry_value "$UNINSTALL_KEY" DisplayName)" ] || fail "the uninstall entry is still there"
diff -r "$WORK/data-before-uninstall" "$data_folder" >/dev/null || fail "the data folder was touched"
diff -r "$WORK/user-data-before-uninstall" "$user_data" >/dev/null ||
  fail "the -inifile data folder was touched"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "ok   install, a user's session, start, refused uninstall while running, Exit, uninstall" \
  "keeping the data folders"

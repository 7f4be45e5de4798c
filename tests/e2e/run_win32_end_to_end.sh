#!/usr/bin/env bash
# End to end on Windows (under Wine): the test host runs the real engine on the real hook
# library with an EDIT control; the "user" types through the X server with xdotool, which
# Wine takes for hardware input, while the engine's own typing is injected. Needs DISPLAY,
# a Wine prefix and xdotool, as scripts/test.sh provides.
#
#   run_win32_end_to_end.sh PATH/TO/vorlin_test_host.exe
set -u
HOST="$1"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "needs an X server (DISPLAY) and xdotool" >&2
  exit 1
fi

# item KEY NAME KIND TRIGGERS TEXT [ERASE] — one record of the item file.
item() {
  printf '<item key="%s" name="%s" mnemonic="%s" kind="%s" trigger="%s" replacement="%s" eraseinput="%s" />\r\n' \
    "$1" "$2" "$2" "$3" "$4" "$5" "${6:-False}"
}
BRB_KEY=3527218565
COPYRIGHT_KEY=1358661040
CALC_KEY=1232065487
WONDERFUL_KEY=3118605267

# run_case NAME RULE ITEMS INPUT EXPECTED — types INPUT (xdotool type; {Tab} {Escape} {Return}
# as separate keys) into a fresh host and compares the EDIT's text.
run_case() {
  local name="$1" rule="$2" items="$3" input="$4" expected="$5"
  local data="$WORK/$name" output="$WORK/$name.txt"
  mkdir -p "$data"
  printf '<vorlin>\r\n%s</vorlin>\r\n' "$items" >"$data/Vorlin.xml"
  "$ROOT/scripts/wine-run.sh" "$HOST" "$(winepath -w "$data")" "$(winepath -w "$output")" $rule &
  local host=$! window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "Vorlin test host" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "FAIL $name: the host window never appeared"
    kill "$host" 2>/dev/null
    failures=$((failures + 1))
    return
  fi
  xdotool windowfocus --sync "$window"
  sleep 0.3
  # Plain text is typed; {Key} names a key.
  local rest="$input"
  while [ -n "$rest" ]; do
    if [[ "$rest" =~ ^\{([A-Za-z0-9_]+)\}(.*)$ ]]; then
      xdotool key --delay 40 "${BASH_REMATCH[1]}"
      rest="${BASH_REMATCH[2]}"
    else
      local text="${rest%%\{*}"
      xdotool type --delay 40 "$text"
      rest="${rest:${#text}}"
    fi
    sleep 0.1
  done
  sleep 0.5
  xdotool key F12
  for _ in $(seq 1 100); do
    kill -0 "$host" 2>/dev/null || break
    sleep 0.1
  done
  kill "$host" 2>/dev/null
  wait "$host" 2>/dev/null
  local actual
  actual="$(cat "$output" 2>/dev/null)"
  if [ "$actual" == "$expected" ]; then
    echo "ok   $name"
  else
    echo "FAIL $name: expected [$expected], got [$actual]"
    failures=$((failures + 1))
  fi
}

BRB="$(item $BRB_KEY brb 0 9,13,32 'be right back')"
run_case replacement_then_space "" "$BRB" "I brb now" "I be right back now"
run_case replacement_erasing_the_space "" "$(item $BRB_KEY brb 0 32 'be right back' True)" "brb " "be right back"
run_case fast_replacement "" "$(item $COPYRIGHT_KEY '(c)' 7 '' '&#x26;#xA9;')" "x(c)y" "x©y"
run_case calculator "" "$(item $CALC_KEY calc 5 9,13,32 '')" "calc 2*3{Return}" "6"
run_case compatibility_pastes compatibility "$BRB" "brb " "brbbe right back "
run_case blocked_program block "$BRB" "brb " "brb "
WONDERFUL="$(printf '<item key="%s" name="wonderful" mnemonic="wonderful" kind="2" trigger="9" />\r\n' $WONDERFUL_KEY)"
run_case popup_accepts_with_tab "" "$WONDERFUL" "won{Tab}!" "wonderful!"
run_case popup_escape_is_swallowed "" "$WONDERFUL" "won{Escape}{Tab}" "won	"
run_case escape_without_popup "" "$WONDERFUL" "x{Escape}" "x[Esc]"

[ "$failures" -eq 0 ]

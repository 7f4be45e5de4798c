# A virtual X server and a persistent wineserver for the tests that run under Wine;
# both are stopped when the calling script exits.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$VORLIN_ROOT/build/wine-prefix"

start_virtual_desktop() {
  local display=90
  while [ -e "/tmp/.X${display}-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  VORLIN_XVFB_PID=$!
  export DISPLAY=":${display}"
  trap stop_virtual_desktop EXIT
  local attempt
  for attempt in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display}" ] && break
    sleep 0.1
  done
  local new_prefix=0
  [ -e "$WINEPREFIX/system.reg" ] || new_prefix=1
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wine wineboot --init >/dev/null 2>&1 || true
  if [ "$new_prefix" -eq 1 ]; then
    # The server that created the prefix keeps Wine's services in a state where each
    # start of Wine's desktop process waits seconds for the RPC service, so every GUI
    # program's first window comes late; a restarted server starts them cleanly.
    wineserver -k
    wineserver -p
    wine wineboot >/dev/null 2>&1 || true
  fi
}

stop_virtual_desktop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${VORLIN_XVFB_PID:-}" ]; then
    kill "$VORLIN_XVFB_PID" >/dev/null 2>&1 || true
  fi
}

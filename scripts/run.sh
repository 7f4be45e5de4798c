#!/usr/bin/env bash
# Installs what is missing, builds Vorlin and starts the tray program on the current X
# display (arguments are passed on, for example -inifile DATA_FOLDER).
#
# Without a display it shows Vorlin at work instead: it starts a virtual display, runs the
# program there beside a terminal, types a short demonstration into the terminal, and prints
# what the terminal received and where a screenshot was saved.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${VORLIN_BUILD_PACKAGES[@]}" "${VORLIN_RUN_PACKAGES[@]}"
cd "$VORLIN_ROOT"
configure_and_build default --target vorlin vorlinctl >/dev/null

if [ -n "${DISPLAY:-}" ]; then
  exec "$VORLIN_ROOT/build/default/src/shell/vorlin" "$@"
fi
install_packages "${VORLIN_DEMO_PACKAGES[@]}"
exec "$VORLIN_ROOT/scripts/with-xvfb.sh" "$VORLIN_ROOT/scripts/demo.sh"

#!/usr/bin/env bash
# Installs what is missing, builds Vorlin and runs it. Arguments are passed on to the
# command-line tool vorlinctl (without any, it shows what it can do).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${VORLIN_BUILD_PACKAGES[@]}"
cd "$VORLIN_ROOT"
configure_and_build default --target vorlinctl >/dev/null
if [ "$#" -eq 0 ]; then
  set -- help
fi
exec "$VORLIN_ROOT/build/default/tools/vorlinctl/vorlinctl" "$@"

#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest (the cross build's emulator). The test
# script starts a persistent wineserver and an X server; this also works without them,
# only slower.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine-prefix}"
exec wine "$@"

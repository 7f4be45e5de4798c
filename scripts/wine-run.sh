#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest (the cross build's emulator). The test
# script starts a persistent wineserver and an X server; this also works without them,
# only slower.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine-prefix}"
# VORLIN_WINE_DLL_FOLDERS: Linux folders, separated by colons, where the program finds DLLs
# (Qt's and the C++ runtime for the Qt programs); Wine sees the Linux root as drive Z:.
if [ -n "${VORLIN_WINE_DLL_FOLDERS:-}" ]; then
  dll_path=""
  IFS=: read -r -a dll_folders <<<"$VORLIN_WINE_DLL_FOLDERS"
  for folder in "${dll_folders[@]}"; do
    dll_path+="Z:${folder//\//\\};"
  done
  export WINEPATH="$dll_path${WINEPATH:-}"
fi
exec wine "$@"

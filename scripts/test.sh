#!/usr/bin/env bash
# Installs what is missing, builds every preset and runs every test: natively, with the
# sanitizers, each fuzz target for 60 seconds (clang build, scripts/run-fuzzers.sh), and the
# Windows cross build under Wine on a virtual X server.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${VORLIN_BUILD_PACKAGES[@]}" "${VORLIN_TEST_PACKAGES[@]}"
cd "$VORLIN_ROOT"

echo "== native build and tests"
configure_and_build default
ctest --preset default

echo "== sanitizer build and tests"
configure_and_build asan
ctest --preset asan

echo "== fuzzing"
"$VORLIN_ROOT/scripts/run-fuzzers.sh" 60

echo "== Windows cross build and tests under Wine"
"$VORLIN_ROOT/scripts/build-mingw-deps.sh"
VORLIN_QT_MINGW_PREFIX="$("$VORLIN_ROOT/scripts/build-qt-mingw.sh")"
export VORLIN_QT_MINGW_PREFIX
configure_and_build mingw
source "$VORLIN_ROOT/scripts/virtual-desktop.sh"
start_virtual_desktop
ctest --preset mingw

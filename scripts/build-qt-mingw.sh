#!/usr/bin/env bash
# Builds Qt 6 for the mingw preset from Debian's own qt6-base source package, once per
# machine, into a cache outside the checkout, and prints the installed prefix on standard
# output (progress goes to standard error):
#
#   export VORLIN_QT_MINGW_PREFIX="$(scripts/build-qt-mingw.sh)"
#
# The prefix is ${XDG_CACHE_HOME:-~/.cache}/vorlin/qt-mingw-<Qt version>-<hash>, keyed by
# the version of the installed host tools (moc, rcc and uic must match the libraries they
# generate code for) and a hash of this script and the compilers' toolchain file. A stamp
# written last marks a finished prefix; a run that finds none starts that prefix afresh.
# Only what the program needs is built: Core, Gui, Widgets, Network, the Windows platform
# and style plugins, with Qt's bundled third-party libraries, so that no other mingw
# library is needed. VORLIN_QT_BUILD_JOBS sets the parallel jobs (default 2).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$VORLIN_ROOT/scripts/debian-sources.sh"

TOOLCHAIN="$VORLIN_ROOT/cmake/mingw-w64-x86_64-compilers.cmake"
HOST_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
JOBS="${VORLIN_QT_BUILD_JOBS:-2}"

say() { echo "build-qt-mingw: $*" >&2; }

QT_DEBIAN_VERSION="$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null)" || {
  say "the host tools are missing: install qt6-base-dev-tools (scripts/common.sh lists it)"
  exit 1
}
QT_UPSTREAM_VERSION="${QT_DEBIAN_VERSION#*:}"
QT_UPSTREAM_VERSION="${QT_UPSTREAM_VERSION%-*}"
BUILD_HASH="$(cat "${BASH_SOURCE[0]}" "$TOOLCHAIN" | sha256sum | cut -c1-12)"

CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/vorlin"
KEY="qt-mingw-${QT_DEBIAN_VERSION#*:}-$BUILD_HASH"
PREFIX="$CACHE_ROOT/$KEY"
STAMP="$PREFIX/vorlin-build-complete"
WORK="$CACHE_ROOT/$KEY.build"
LOG="$CACHE_ROOT/$KEY.log"
SOURCES="$CACHE_ROOT/sources"

if [ -f "$STAMP" ]; then
  echo "$PREFIX"
  exit 0
fi

# Two checkouts on one machine may ask at once: the second waits and takes the result.
mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/$KEY.lock"
if ! flock -n 9; then
  say "waiting for another build of $KEY"
  flock 9
fi
if [ -f "$STAMP" ]; then
  echo "$PREFIX"
  exit 0
fi

started=$SECONDS
say "building Qt $QT_DEBIAN_VERSION for mingw into $PREFIX (log: $LOG)"
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX" "$WORK"
: >"$LOG"

fail() {
  say "$1; the last lines of $LOG:"
  tail -n 40 "$LOG" >&2
  exit 1
}

# dpkg-source applies Debian's patches (among them security fixes) and checks the
# downloaded files against the .dsc; a download cut short is fetched again once.
DSC="qt6-base_${QT_DEBIAN_VERSION#*:}.dsc"
unpack() {
  fetch_source "$SOURCES" "qt6-base=$QT_DEBIAN_VERSION" "$DSC" \
    "qt6-base_${QT_UPSTREAM_VERSION}.orig.tar.*" "qt6-base_${QT_DEBIAN_VERSION#*:}.debian.tar.*" \
    >>"$LOG" 2>&1 &&
    dpkg-source -x "$SOURCES/$DSC" "$WORK/src" >>"$LOG" 2>&1
}
if ! unpack; then
  rm -rf "$WORK/src" "$SOURCES"/qt6-base_*
  unpack || fail "fetching or unpacking the qt6-base source package failed"
fi
say "source unpacked after $((SECONDS - started)) s"

# Qt keeps the toolchain file's path in its package files: use a copy inside the prefix so
# the prefix does not point into a checkout that may go away.
cp "$TOOLCHAIN" "$PREFIX/mingw-w64-x86_64-compilers.cmake"

# Besides the modules the program does not use: OpenGL must be off in both settings or
# dynamic OpenGL stays on; Debian's repacked tarball lacks the pen-tablet header the Windows
# plugin needs for tablet events; Debian's cross patch switches androiddeployqt on;
# direct2d stays on (the Windows plugin's DirectWrite font database is built only with it),
# but its separate direct2d platform plugin is not needed.
configure_options=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$PREFIX/mingw-w64-x86_64-compilers.cmake"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR="$HOST_CMAKE_DIR"
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DFEATURE_androiddeployqt=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_opengl=OFF
  -DINPUT_opengl=no
  -DFEATURE_pkg_config=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_brotli=OFF
  -DFEATURE_glib=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_openssl=OFF
  -DFEATURE_pdf=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_direct2d1_1=OFF
  -DFEATURE_tuiotouch=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_libb2=OFF
  -DFEATURE_system_textmarkdownreader=OFF
)
cmake -S "$WORK/src" -B "$WORK/build" "${configure_options[@]}" >>"$LOG" 2>&1 ||
  fail "configuring Qt failed"
say "configured after $((SECONDS - started)) s; building with $JOBS jobs"
cmake --build "$WORK/build" --parallel "$JOBS" >>"$LOG" 2>&1 || fail "building Qt failed"
say "built after $((SECONDS - started)) s"
cmake --install "$WORK/build" >>"$LOG" 2>&1 || fail "installing Qt failed"
rm -rf "$WORK"

printf 'Qt %s for mingw, build script hash %s, built in %d s on %s\n' \
  "$QT_DEBIAN_VERSION" "$BUILD_HASH" "$((SECONDS - started))" "$(date -u +%Y-%m-%dT%H:%M:%SZ)" >"$STAMP"
rm -f "$LOG"
say "Qt ready in $PREFIX after $((SECONDS - started)) s"
echo "$PREFIX"

#!/usr/bin/env bash
# Builds the libraries Debian does not ship for mingw-w64 from Debian's own source
# packages, once, into build/mingw-deps/prefix.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$VORLIN_ROOT/scripts/debian-sources.sh"

DEPS_DIR="$VORLIN_ROOT/build/mingw-deps"
PREFIX="$DEPS_DIR/prefix"
SOURCES="$DEPS_DIR/sources"
TOOLCHAIN="$VORLIN_ROOT/cmake/mingw-w64-x86_64.cmake"
PCRE2_VERSION=10.42
PCRE2_DEBIAN_VERSION=10.42-1
ZLIB_VERSION=1.2.13.dfsg
ZLIB_DEBIAN_VERSION=1:1.2.13.dfsg-1

mkdir -p "$PREFIX" "$SOURCES"

build_pcre2() {
  if [ -f "$PREFIX/lib/libpcre2-8.a" ]; then
    return 0
  fi
  fetch_source "$SOURCES" "pcre2=$PCRE2_DEBIAN_VERSION" "pcre2_${PCRE2_VERSION}.orig.tar.*"
  rm -rf "$DEPS_DIR/pcre2-src" "$DEPS_DIR/pcre2-build"
  mkdir -p "$DEPS_DIR/pcre2-src"
  tar -xf "$SOURCES"/pcre2_${PCRE2_VERSION}.orig.tar.* -C "$DEPS_DIR/pcre2-src" --strip-components=1
  cmake -S "$DEPS_DIR/pcre2-src" -B "$DEPS_DIR/pcre2-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
    -DPCRE2_SUPPORT_JIT=ON -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_BUILD_PCRE2GREP=OFF \
    -DPCRE2_BUILD_TESTS=OFF >/dev/null
  cmake --build "$DEPS_DIR/pcre2-build" >/dev/null
  cmake --install "$DEPS_DIR/pcre2-build" >/dev/null
}

# minizip is not a CMake project and is only a few C files: compile the reading, writing
# and file-access parts straight into a static library, headers under include/minizip as
# Debian installs them. Debian's security fix for overlong header fields (CVE-2023-45853) is
# not in this tarball; the archive code never passes names over 65535 bytes.
build_minizip() {
  if [ -f "$PREFIX/lib/libminizip.a" ] && [ -f "$PREFIX/include/minizip/zip.h" ]; then
    return 0
  fi
  fetch_source "$SOURCES" "zlib=$ZLIB_DEBIAN_VERSION" "zlib_${ZLIB_VERSION}.orig.tar.*"
  rm -rf "$DEPS_DIR/zlib-src" "$DEPS_DIR/minizip-build"
  mkdir -p "$DEPS_DIR/zlib-src" "$DEPS_DIR/minizip-build" "$PREFIX/lib" "$PREFIX/include/minizip"
  tar -xf "$SOURCES"/zlib_${ZLIB_VERSION}.orig.tar.* -C "$DEPS_DIR/zlib-src" --strip-components=1
  local minizip_src="$DEPS_DIR/zlib-src/contrib/minizip"
  local objects=()
  local unit
  for unit in ioapi zip unzip; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$minizip_src/$unit.c" -o "$DEPS_DIR/minizip-build/$unit.o"
    objects+=("$DEPS_DIR/minizip-build/$unit.o")
  done
  x86_64-w64-mingw32-ar rcs "$DEPS_DIR/minizip-build/libminizip.a" "${objects[@]}"
  install -m 644 "$DEPS_DIR/minizip-build/libminizip.a" "$PREFIX/lib/"
  install -m 644 "$minizip_src"/{zip.h,unzip.h,ioapi.h,crypt.h} "$PREFIX/include/minizip/"
}

build_pcre2
build_minizip
echo "mingw libraries ready in $PREFIX"

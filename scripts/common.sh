# Shared by the set-up scripts: package installation and paths.
set -euo pipefail

VORLIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VORLIN_ROOT

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi

# The packages every build needs; Qt's host tools (moc, rcc, uic) also serve the Windows
# build of Qt, which must have their version.
VORLIN_BUILD_PACKAGES=(
  cmake ninja-build g++ git
  libpcre2-dev zlib1g-dev libminizip-dev
  libgtest-dev googletest libbenchmark-dev
  pkg-config libx11-dev libxres-dev libatspi2.0-dev libpulse-dev
  libx11-xcb-dev libxtst-dev libxkbcommon-dev libxkbcommon-x11-dev
  qt6-base-dev qt6-base-dev-tools
)

# What the tests add: the Windows cross build run under Wine on a virtual X server (Xvfb
# started directly, so without xauth) with its libraries and Qt built from Debian's source
# packages (dpkg-dev unpacks them), its installer (nsis) and screenshots of it (ImageMagick's
# import), clang with libFuzzer for the fuzzers, and for the Linux desktop's tests a private
# D-Bus session with the accessibility bus, a GTK 3 text field (Python) and a PulseAudio
# server.
VORLIN_TEST_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  libz-mingw-w64-dev
  wine wine64 xvfb xdotool imagemagick
  xkb-data x11-xkb-utils
  dpkg-dev nsis
  clang libclang-rt-14-dev
  dbus-daemon at-spi2-core python3-gi gir1.2-gtk-3.0 pulseaudio
  xterm python3-tk python3-xlib
)

# What the program needs at run time besides its libraries: the desktop's opener of
# documents, folders and addresses.
VORLIN_RUN_PACKAGES=(
  xdg-utils
)

# The demonstration run.sh gives without a display: a virtual X server, a terminal, a typist
# and a screenshot.
VORLIN_DEMO_PACKAGES=(
  xvfb xterm xdotool imagemagick python3
)

# Installs what is missing of the given packages.
install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build PRESET [BUILD ARGUMENTS...], e.g. --target vorlinctl.
configure_and_build() {
  local preset="$1"
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
}

# Fetching Debian source packages for the mingw builds; sourced after common.sh.

# The source packages come from the main archive, whose versions download whole.
ensure_source_index() {
  if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    $SUDO tee /etc/apt/sources.list.d/vorlin-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $SUDO apt-get update -qq
  fi
}

# fetch_source DIRECTORY PACKAGE[=VERSION] PATTERN... downloads the source package into
# DIRECTORY unless a file matching every PATTERN is there already.
fetch_source() {
  local directory="$1" package="$2"
  shift 2
  local pattern missing=0
  for pattern in "$@"; do
    if ! ls "$directory"/$pattern >/dev/null 2>&1; then
      missing=1
    fi
  done
  if [ "$missing" -eq 0 ]; then
    return 0
  fi
  mkdir -p "$directory"
  ensure_source_index
  (cd "$directory" && apt-get source --download-only "$package" >/dev/null 2>&1) ||
    (cd "$directory" && $SUDO apt-get update -qq && apt-get source --download-only "$package")
}

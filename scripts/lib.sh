# Shared by the set-up scripts: installs missing Debian packages and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TALLYSCOPE_BUILD_DIR:-$ROOT/build}"

# Installs, with apt-get, those of the given packages that are missing.
ensure_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What the build folder is configured with: the compiler and tools, zlib,
# the window's Qt Widgets with the SVG plug-in that draws the program's icon
# and rsvg-convert for its icons in PNG sizes, GoogleTest for the tests, and
# Google Benchmark and libdeflate (a peer of the decompression's) for the
# benchmarks.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config zlib1g-dev qt6-base-dev libqt6svg6 libgl-dev librsvg2-bin
  libgtest-dev libbenchmark-dev libdeflate-dev)
# The package test: CPack's dependency lookup, validators of the desktop
# entry and the metainfo, groff for the manual pages, the MIME database, and
# lintian, Debian's checks of a package.
PACKAGE_TEST_PACKAGES=(dpkg-dev desktop-file-utils appstream groff-base shared-mime-info libglib2.0-bin lintian)
# The sanitizer and fuzzing build (scripts/test-hardened): clang with its
# sanitizer and libFuzzer runtimes, and llvm-symbolizer for the reports.
HARDENED_PACKAGES=(clang libclang-rt-14-dev llvm)

# Configures $BUILD with everything the scripts build: the window, the
# tests and the benchmarks. Every script configures it alike, so that none
# undoes another's configuration and nothing is built again for it; it then
# reads the program's version and window title from the build
# (TALLYSCOPE_VERSION, TALLYSCOPE_WINDOW_TITLE).
configure_build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DTALLYSCOPE_BUILD_APP=ON -DTALLYSCOPE_BUILD_TESTS=ON \
    -DTALLYSCOPE_BUILD_BENCH=ON >/dev/null
  source "$BUILD/program.env"
  export TALLYSCOPE_VERSION TALLYSCOPE_WINDOW_TITLE
}

# The plot area of a client area's picture that tallyscope-cli rendered, as
# ImageMagick's geometry WxH+X+Y: the frame's shadow (#a0a0a0) runs along the
# area's left edge and its top edge but for the last column, which the
# highlight takes.
plot_area_of() {
  local width height x y
  IFS='x+' read -r width height x y < <(convert "$1" -fill black +opaque '#a0a0a0' -format '%@\n' info:)
  echo "$((width + 1))x${height}+${x}+${y}"
}

# Configures $BUILD and builds the given targets there (everything without any).
build_targets() {
  configure_build
  cmake --build "$BUILD" ${1:+--target "$@"}
}

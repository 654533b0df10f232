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

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config zlib1g-dev)
# The window: Qt Widgets, and the SVG plug-in that draws the program's icon.
APP_PACKAGES=(qt6-base-dev libqt6svg6 libgl-dev)
# The window's icons in PNG sizes, drawn from its SVG at build time.
APP_PACKAGES+=(librsvg2-bin)
# The package test: CPack's dependency lookup, validators of the desktop
# entry and the metainfo, groff for the manual pages, the MIME database, and
# lintian, Debian's checks of a package.
PACKAGE_TEST_PACKAGES=(dpkg-dev desktop-file-utils appstream groff-base shared-mime-info libglib2.0-bin lintian)
# The sanitizer and fuzzing build (scripts/test-hardened): clang with its
# sanitizer and libFuzzer runtimes, and llvm-symbolizer for the reports.
HARDENED_PACKAGES=(clang libclang-rt-14-dev llvm)

# Configures and builds the project in $BUILD with the given CMake options.
build_project() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja "$@" >/dev/null
  cmake --build "$BUILD"
}

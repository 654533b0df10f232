# Shared by the set-up scripts: installs missing Debian packages and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TALLYSCOPE_BUILD_DIR:-$ROOT/build}"

# Installs, with apt-get, those of the given packages that are missing: after
# the install that .ci/run may have started in the background (whose lock
# file is TALLYSCOPE_PACKAGE_LOCK) ends, and waiting as long as ten minutes
# for another apt to let go of its lock. The package lists are read once a run.
ensure_packages() {
  local missing
  missing=($(missing_packages "$@"))
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ -n "${TALLYSCOPE_PACKAGE_LOCK:-}" ]; then
    flock "$TALLYSCOPE_PACKAGE_LOCK" true
    missing=($(missing_packages "$@"))
    [ ${#missing[@]} -eq 0 ] && return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  local apt=($sudo apt-get -o DPkg::Lock::Timeout=600)
  if [ -z "${TALLYSCOPE_PACKAGE_LISTS_READ:-}" ]; then
    "${apt[@]}" update -qq
    export TALLYSCOPE_PACKAGE_LISTS_READ=1
  fi
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

missing_packages() {
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done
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
# The windows on a virtual display (scripts/drive-window.py): the display, its
# window manager, the tools that drive and capture it, the fonts, and Python.
DISPLAY_PACKAGES=(xvfb openbox xdotool x11-utils imagemagick fonts-dejavu-core python3)
# The Windows build (scripts/test-windows): the compiler, zlib and
# GoogleTest's sources for it, Wine, and Wine's own fonts, "MS Sans Serif"
# among them, for its window.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine wine64 fonts-wine)
# Everything that any script installs, for .ci/run to install at once.
ALL_PACKAGES=("${BUILD_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}" "${HARDENED_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
  "${WINDOWS_PACKAGES[@]}")

# Starts installing every package in the background, holding the lock file
# that ensure_packages waits on meanwhile.
start_package_install() {
  export TALLYSCOPE_PACKAGE_LOCK
  TALLYSCOPE_PACKAGE_LOCK="$(mktemp)"
  exec 9>"$TALLYSCOPE_PACKAGE_LOCK"
  flock 9
  (TALLYSCOPE_PACKAGE_LOCK="" ensure_packages "${ALL_PACKAGES[@]}" 9>&-; flock -u 9) &
  exec 9>&-
}

# How every script's build is made: with Ninja, each target compiled as one
# large file (CMake's unity builds), which reads the headers once a target
# rather than once a file and so halves a fresh build. A build configured by
# hand compiles file by file, and so checks that each file includes what it
# uses. cmake --build runs a job a core (Ninja's default of two more was
# slower).
CMAKE_GENERATION=(-G Ninja -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0)
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# Optimised as the project's default build is, without its debugging information.
WITHOUT_DEBUGGING=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")

# Configures $BUILD with everything the scripts build: the window, the
# tests and the benchmarks. Every script configures it alike, so that none
# undoes another's configuration and nothing is built again for it; it then
# reads the program's version and window title from the build
# (TALLYSCOPE_VERSION, TALLYSCOPE_WINDOW_TITLE). No debugging information,
# which takes a third of a build's time: the package's programs are stripped
# of it; a build configured by hand has it.
configure_build() {
  cmake -S "$ROOT" -B "$BUILD" "${CMAKE_GENERATION[@]}" "${WITHOUT_DEBUGGING[@]}" \
    -DTALLYSCOPE_BUILD_APP=ON -DTALLYSCOPE_BUILD_TESTS=ON -DTALLYSCOPE_BUILD_BENCH=ON >/dev/null
  source "$BUILD/program.env"
  export TALLYSCOPE_VERSION TALLYSCOPE_WINDOW_TITLE
}

# Configures $BUILD and builds the given targets there (everything without any).
build_targets() {
  configure_build
  cmake --build "$BUILD" ${1:+--target "$@"}
}

# drive_window qt|wine PROGRAM WORK: drives the window on a virtual display
# (scripts/drive-window.py), the expected pictures rendered by $BUILD's
# tallyscope-cli. A hung session (a dialog that never came, say) ends after
# five minutes.
drive_window() {
  rm -rf "$3"
  mkdir -p "$3"
  timeout 300 "$ROOT/scripts/drive-window.py" "$1" "$2" "$BUILD" "$3" "$ROOT/../shared/fixtures"
}

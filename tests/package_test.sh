#!/bin/sh
# Builds the Debian package with CPack, unpacks it into a scratch root and
# checks what it installs: the files, their validity and the programs.
# Usage: package_test.sh CPACK BUILD_DIR VERSION
set -eu
cpack=$1
build=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb="$work/out/tallyscope_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

# The control fields.
[ "$(dpkg-deb -f "$deb" Package)" = tallyscope ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6svg6 libstdc++6 zlib1g; do
  case "$depends" in *"$library"*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done

# Exactly these files, and nothing else (no tests, benchmarks or tools).
root="$work/root"
dpkg -x "$deb" "$root"
share=usr/share
expected="usr/bin/tallyscope
usr/bin/tallyscope-cli
$share/applications/io.github.tallyscope.Tallyscope.desktop
$share/doc/tallyscope/changelog.gz
$share/doc/tallyscope/copyright
$share/icons/hicolor/scalable/apps/tallyscope.svg
$share/man/man1/tallyscope-cli.1.gz
$share/man/man1/tallyscope.1.gz
$share/metainfo/io.github.tallyscope.Tallyscope.metainfo.xml
$share/mime/packages/tallyscope.xml"
for size in 16 24 32 48 64 128 256; do
  expected="$expected
$share/icons/hicolor/${size}x${size}/apps/tallyscope.png"
done
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$(echo "$expected" | sort)" ]; then
  fail "files in the package:"
  echo "$actual"
fi

# Each PNG icon has the size its folder says (width and height are the
# big-endian words at bytes 16 and 20).
for size in 16 24 32 48 64 128 256; do
  png="$root/$share/icons/hicolor/${size}x${size}/apps/tallyscope.png"
  [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "$png is not ${size}x${size}"
done

desktop-file-validate "$root/$share/applications/io.github.tallyscope.Tallyscope.desktop" || fail "desktop entry"
grep -qx 'Exec=tallyscope %f' "$root/$share/applications/io.github.tallyscope.Tallyscope.desktop" || fail "Exec line"
metainfo="$root/$share/metainfo/io.github.tallyscope.Tallyscope.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "metainfo"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

# The manual pages: no warnings from groff, and the version in their title lines.
for page in tallyscope tallyscope-cli; do
  zcat "$root/$share/man/man1/$page.1.gz" >"$work/page.1"
  warnings=$(groff -man -Tutf8 -ww -z "$work/page.1" 2>&1)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
  title=$(echo "$page" | tr a-z A-Z)
  grep -q "^\.TH $title 1 .*\"Tallyscope $version\"" "$work/page.1" || fail "manual page $page: title"
done

# The changelog's latest entry is this version; the copyright file is the
# licence with the label font's notice.
zcat "$root/$share/doc/tallyscope/changelog.gz" | head -n 1 | grep -q "^tallyscope ($version) " || fail "changelog"
{ cat "$(dirname "$0")/../LICENSE"; echo; cat "$(dirname "$0")/../data/label-font-notice.txt"; } |
  cmp -s "$root/$share/doc/tallyscope/copyright" - || fail "copyright file"

# Debian's own checks of the package: no error and no warning.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
else
  echo "SKIP lintian: it is not installed (apt-get install lintian)"
fi

# The MIME type beside the system's own: the game's saves, stored plain or
# compressed, are ours; a statistics file that shares the extension is not.
mime="$work/mime"
mkdir -p "$mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$root/$share/mime/packages/tallyscope.xml" "$mime/mime/packages/"
update-mime-database "$mime/mime" 2>/dev/null
printf 'CIV3\000\032' >"$work/plain.SAV"
printf '\000\006\206\044\261\062\000' >"$work/compressed.SAV"
printf '$FL2@(#) SPSS DATA FILE' >"$work/survey.sav"
type_of() { XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$mime" gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
[ "$(type_of "$work/plain.SAV")" = application/x-civ3-save ] || fail "plain save is $(type_of "$work/plain.SAV")"
[ "$(type_of "$work/compressed.SAV")" = application/x-civ3-save ] || fail "compressed save is $(type_of "$work/compressed.SAV")"
[ "$(type_of "$work/survey.sav")" = application/x-spss-sav ] || fail "statistics file is $(type_of "$work/survey.sav")"

# The programs as installed.
[ "$("$root/usr/bin/tallyscope-cli" --version)" = "tallyscope-cli $version" ] || fail "tallyscope-cli --version"
"$root/usr/bin/tallyscope-cli" render --out "$work/start.png" || fail "tallyscope-cli render"
missing=$(ldd "$root/usr/bin/tallyscope" | grep 'not found' || true)
[ -z "$missing" ] || fail "tallyscope lacks $missing"

[ "$failures" -eq 0 ] || exit 1
echo "package checked: $(basename "$deb")"

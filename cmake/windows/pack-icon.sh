#!/bin/sh
# Packs PNG images into one Windows icon file (.ico), each image stored as
# PNG, as Windows reads icons since Vista. The size of each image is taken
# from its PNG header; 256 is written as 0, as the format wants.
# Usage: pack-icon.sh OUT.ico IMAGE.png...
set -eu
out=$1
shift

# Little-endian 16- and 32-bit numbers, as octal escapes for printf.
le16() { printf "$(printf '\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
byte() { printf "$(printf '\\%03o' "$1")"; }

# The big-endian width in bytes 16 to 19 of a PNG file.
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print ((($1 * 256 + $2) * 256 + $3) * 256 + $4) }'; }

tmp="$out.tmp"
{
  le16 0
  le16 1  # an icon, not a cursor
  le16 $#
  offset=$((6 + 16 * $#))
  for image in "$@"; do
    width=$(png_width "$image")
    [ "$width" -ge 1 ] && [ "$width" -le 256 ] || { echo "pack-icon.sh: $image is $width pixels wide" >&2; exit 1; }
    length=$(wc -c <"$image")
    byte $((width % 256))  # width and height: the images are square
    byte $((width % 256))
    byte 0  # no palette
    byte 0
    le16 1   # colour planes
    le16 32  # bits per pixel
    le32 "$length"
    le32 "$offset"
    offset=$((offset + length))
  done
  cat "$@"
} >"$tmp"
mv "$tmp" "$out"

#!/usr/bin/env bash
# Time from starting the program with a save to its window's first paint
# that shows the save, beside ImageMagick's display showing a PNG of the
# same chart (the time to its window on the screen), over several runs of
# each, one after the other, under one virtual display: each run, the
# medians and their ratio, in ms.
# Usage: bench/first-paint.sh BUILD_DIR [RUNS]
# The save is the real 259-turn game of ../shared/fixtures, or a made-up one.
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-11}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
save="$root/../shared/fixtures/game-259-turns.SAV"
if [ ! -f "$save" ]; then
  echo "(../shared/fixtures is absent: a made-up save)"
  save="$work/game.SAV"
  "$build/tests/make-save" "$save"
fi
"$build/cli/tallyscope-cli" render --out "$work/chart.png" "$save"
export build runs save work
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  median() { sort -n | awk "{ t[NR] = \$1 } END { print t[int((NR + 1) / 2)] }"; }
  for i in $(seq "$runs"); do
    start=$(date +%s%N)
    painted=$("$build/bench/first_paint_probe" "$save" 2>/dev/null) || echo "(a frame without the save came first)" >&2
    echo $(( (painted - start) / 1000000 ))
  done >"$work/tallyscope"
  for i in $(seq "$runs"); do
    start=$(date +%s%N)
    display -title first-paint-peer "$work/chart.png" &
    until xdotool search --onlyvisible --name "^first-paint-peer\$" >/dev/null 2>&1; do :; done
    shown=$(date +%s%N)
    kill $! 2>/dev/null; wait $! 2>/dev/null || true
    echo $(( (shown - start) / 1000000 ))
  done >"$work/display"
  echo "tallyscope, the save drawn: $(tr "\n" " " <"$work/tallyscope")ms"
  echo "display, the chart as PNG:  $(tr "\n" " " <"$work/display")ms"
  ours=$(median <"$work/tallyscope")
  peer=$(median <"$work/display")
  echo "medians: tallyscope $ours ms, display $peer ms, $(awk "BEGIN { printf \"%.2f\", $ours / $peer }")x"'

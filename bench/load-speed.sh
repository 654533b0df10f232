#!/usr/bin/env bash
# Whole-process cost of loading a compressed save beside decoding it into a
# file: `tallyscope-cli scores SAVE` against `tallyscope-cli explode SAVE OUT`,
# with OUT in the same temporary folder that the load decompresses into. The
# two alternate, run after run; the script prints the median wall time and the
# median CPU time (user + system) of each, in ms, and the ratio of the medians.
#
# The saves: game-259-turns.SAV from ../shared/fixtures (a generated save of
# the same size where that folder is absent), and eight copies of it one after
# the other, each compressed with dictionary code 6 by the test encoder.
#
# Usage: bench/load-speed.sh BUILD_DIR [RUNS]   (RUNS: 41)
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-41}"
cli="$build/cli/tallyscope-cli"
encode="$build/tests/implode-encode"
fixture="$(dirname "${BASH_SOURCE[0]}")/../../shared/fixtures/game-259-turns.SAV"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ -f "$fixture" ]; then
  cp "$fixture" "$scratch/one.img"
else
  echo "no real save at $fixture; using a generated one" >&2
  "$build/tests/save-image" "$scratch/one.img" $(seq 10 10 2590)
  head -c 914000 /dev/urandom | tr -c 'A-Ea-e\n' '\0' >>"$scratch/one.img"
fi
for i in 1 2 3 4 5 6 7 8; do cat "$scratch/one.img"; done >"$scratch/eight.img"
"$encode" "$scratch/one.img" "$scratch/one.SAV" 6
"$encode" "$scratch/eight.img" "$scratch/eight.SAV" 6
export TMPDIR="$scratch"

# One line per run: the kind, wall ms, CPU ms.
time_runs() {
  local save="$1" TIMEFORMAT='%3R %3U %3S' i
  for ((i = 0; i < runs; i++)); do
    { time "$cli" scores "$save" >/dev/null; } 2>&1 | awk '{ print "scores", $1 * 1000, ($2 + $3) * 1000 }'
    { time "$cli" explode "$save" "$scratch/out.bin"; } 2>&1 | awk '{ print "explode", $1 * 1000, ($2 + $3) * 1000 }'
  done
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for name in one eight; do
  save="$scratch/$name.SAV"
  "$cli" scores "$save" >/dev/null && "$cli" explode "$save" "$scratch/out.bin"  # warm the caches
  time_runs "$save" >"$scratch/times"
  sw=$(awk '$1 == "scores" { print $2 }' "$scratch/times" | median)
  sc=$(awk '$1 == "scores" { print $3 }' "$scratch/times" | median)
  ew=$(awk '$1 == "explode" { print $2 }' "$scratch/times" | median)
  ec=$(awk '$1 == "explode" { print $3 }' "$scratch/times" | median)
  echo "$name time(s) the save: $(stat -c %s "$scratch/$name.img") bytes, $(stat -c %s "$save") compressed; $runs runs"
  echo "  scores   wall $sw ms, cpu $sc ms"
  echo "  explode  wall $ew ms, cpu $ec ms"
  awk -v sw="$sw" -v ew="$ew" -v sc="$sc" -v ec="$ec" \
    'BEGIN { printf "  scores / explode: wall %.2f, cpu %.2f\n", sw / ew, (ec > 0 ? sc / ec : 0) }'
done

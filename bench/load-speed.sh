#!/usr/bin/env bash
# Whole-process cost of decompressing and of loading a compressed save,
# beside libdeflate-gunzip (the fastest inflate at hand) and gzip on the same
# bytes gzip-compressed:
#
#   libdeflate-gunzip -c BIG.gz >/dev/null
#   tallyscope-cli explode BIG.SAV /dev/null
#   tallyscope-cli scores BIG.SAV >/dev/null    (the whole load: decompress, read the history)
#   gzip -dc BIG.gz >/dev/null
#
# BIG is 32 copies of game-259-turns.SAV from ../shared/fixtures one after
# the other (29 MB; a generated save of the same size where that folder is
# absent), compressed with dictionary code 6 by the test encoder, and with
# gzip -6. The commands take turns, run after run, with the load's temporary
# folder on the same disk as /tmp; the script prints the median wall time and
# the median CPU time (user + system) of each, in ms, and each median's ratio
# to libdeflate-gunzip's. On a loaded machine the CPU times say more.
#
# Usage: bench/load-speed.sh BUILD_DIR [RUNS]   (RUNS: 21)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
ensure_packages libdeflate-tools gzip

build="$(cd "$1" && pwd)"
runs="${2:-21}"
cli="$build/cli/tallyscope-cli"
encode="$build/tests/implode-encode"
fixture="$ROOT/../shared/fixtures/game-259-turns.SAV"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ -f "$fixture" ]; then
  cp "$fixture" "$scratch/one.img"
else
  echo "no real save at $fixture; using a generated one" >&2
  "$build/tests/save-image" "$scratch/one.img" $(seq 10 10 2590)
  head -c 914000 /dev/urandom | tr -c 'A-Ea-e\n' '\0' >>"$scratch/one.img"
fi
for i in $(seq 32); do cat "$scratch/one.img"; done >"$scratch/big.img"
"$encode" "$scratch/big.img" "$scratch/big.SAV" 6
gzip -6 -c "$scratch/big.img" >"$scratch/big.gz"
export TMPDIR="$scratch"

names=(libdeflate-gunzip explode scores gzip)
run() {
  case "$1" in
    libdeflate-gunzip) libdeflate-gunzip -c "$scratch/big.gz" ;;
    explode) "$cli" explode "$scratch/big.SAV" /dev/null ;;
    scores) "$cli" scores "$scratch/big.SAV" ;;
    gzip) gzip -dc "$scratch/big.gz" ;;
  esac
}

# One line per run: the name, wall ms, CPU ms.
time_runs() {
  local TIMEFORMAT='%3R %3U %3S' i name
  for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do
      { time run "$name" >/dev/null; } 2>&1 | awk -v n="$name" '{ print n, $1 * 1000, ($2 + $3) * 1000 }'
    done
  done
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for name in "${names[@]}"; do run "$name" >/dev/null; done  # warm the caches
time_runs >"$scratch/times"
echo "the save 32 times: $(stat -c %s "$scratch/big.img") bytes; $(stat -c %s "$scratch/big.SAV") imploded (code 6)," \
  "$(stat -c %s "$scratch/big.gz") gzipped (-6); medians of $runs runs"
printf '  %-18s %9s %9s %13s %12s\n' command "wall ms" "cpu ms" "wall ratio" "cpu ratio"
for name in "${names[@]}"; do
  wall=$(awk -v n="$name" '$1 == n { print $2 }' "$scratch/times" | median)
  cpu=$(awk -v n="$name" '$1 == n { print $3 }' "$scratch/times" | median)
  [ "$name" = libdeflate-gunzip ] && { baseWall=$wall; baseCpu=$cpu; }
  awk -v n="$name" -v w="$wall" -v c="$cpu" -v bw="$baseWall" -v bc="$baseCpu" \
    'BEGIN { printf "  %-18s %9.1f %9.1f %13.2f %12.2f\n", n, w, c, w / bw, (bc > 0 ? c / bc : 0) }'
done

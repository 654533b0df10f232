#!/usr/bin/env bash
# Time from starting the program to its window's first paint on the screen,
# over several runs under a virtual display: each run and the median, in ms.
# Usage: bench/first-paint.sh BUILD_DIR [RUNS]
set -euo pipefail
probe="$1/bench/first_paint_probe"
runs="${2:-11}"
export probe runs
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  for i in $(seq "$runs"); do
    start=$(date +%s%N)
    painted=$("$probe" 2>/dev/null)
    echo $(( (painted - start) / 1000000 ))
  done' | sort -n | awk '{ t[NR] = $1; print "run: " $1 " ms" } END { print "median: " t[int((NR + 1) / 2)] " ms" }'

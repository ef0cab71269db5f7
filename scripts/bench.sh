#!/usr/bin/env bash
# Installs what is missing, builds the benchmark in release mode into build-bench/ (or
# $NUDAX_BENCH_DIR) and runs it headless: the commands on the offscreen platform, the rows of the
# real window on an X server of its own (Xvfb) beside vim in tmux, and its pixel rows (a key to the
# changed pixels) beside vim in xterm, Mousepad and Geany. Options go to the benchmark (see --help), e.g.
#   scripts/bench.sh --quick
#   scripts/bench.sh --only window                 # only the real window beside its peers
#   scripts/bench.sh --only pixel --quick          # only the pixel rows, on small texts
#   scripts/bench.sh --only window --quick         # the same on small texts (a few minutes)
#   scripts/bench.sh --only window --text-mb 20 --long-line-mb 5 --keys 50 --timeout 30
#   scripts/bench.sh --text-mb 100 --file-mb 1000 --runs 5 --out bench/latest.md
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" build run bench
dir=${NUDAX_BENCH_DIR:-$top/build-bench}
NUDAX_BUILD_DIR=$dir "$top/scripts/build.sh" --target nudax_bench -DCMAKE_BUILD_TYPE=Release -DNUDAX_BENCH=ON \
  -DNUDAX_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
exec "$dir/bench/nudax_bench" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the benchmark in release mode into build-bench/ (or
# $NUDAX_BENCH_DIR) and runs it headless; options go to the benchmark (see --help), e.g.
#   scripts/bench.sh --quick
#   scripts/bench.sh --text-mb 100 --file-mb 1000 --runs 5 --out bench/latest.md
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
dir=${NUDAX_BENCH_DIR:-$top/build-bench}
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DNUDAX_BENCH=ON -DNUDAX_TESTS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target nudax_bench
export QT_QPA_PLATFORM=offscreen
exec "$dir/bench/nudax_bench" "$@"

#!/usr/bin/env bash
# The one configure and build of the tree, which the other scripts run too: configures
# $NUDAX_BUILD_DIR (else build/) as a RelWithDebInfo build with the cmake options given (a later
# -DCMAKE_BUILD_TYPE wins), then builds the targets named by --target (else all) with $NUDAX_JOBS
# jobs (else one a processor).
#   scripts/build.sh
#   NUDAX_BUILD_DIR=build-asan scripts/build.sh --target core_tests -DNUDAX_SANITIZE=ON
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${NUDAX_BUILD_DIR:-$top/build}
options=()
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --target)
      [ $# -ge 2 ] || { echo "build: --target needs a target's name" >&2; exit 2; }
      targets+=(--target "$2")
      shift 2
      ;;
    *)
      options+=("$1")
      shift
      ;;
  esac
done
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" -j"${NUDAX_JOBS:-$(nproc)}" "${targets[@]}"

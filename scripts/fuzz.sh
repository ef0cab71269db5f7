#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang's libFuzzer into build-fuzz/ (or $NUDAX_FUZZ_DIR),
# then either fuzzes every target at once for the given seconds, or with --corpus runs each over its
# committed corpus only (what the test command does).
#   scripts/fuzz.sh 60          # a minute each; new inputs in build-fuzz/corpus/, failures in build-fuzz/crashes/
#   scripts/fuzz.sh --corpus
# The committed corpus in tests/fuzz/corpus/ is only read; to keep a new input, copy it there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case ${1:-} in
  --corpus) seconds=0 ;;
  '' | *[!0-9]*) echo "usage: $0 <seconds> | --corpus" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac
"$top/scripts/install-deps.sh" build fuzz
dir=${NUDAX_FUZZ_DIR:-$top/build-fuzz}

# clang++ and its fuzzer runtime (packages clang, libclang-rt-14-dev); without them there is nothing to run.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer is not installed (packages clang, libclang-rt-14-dev); skipped"
  [ "$seconds" -eq 0 ] && exit 0
  exit 1
fi

NUDAX_BUILD_DIR=$dir "$top/scripts/build.sh" --target fuzz_targets -DCMAKE_CXX_COMPILER=clang++ -DNUDAX_FUZZ=ON \
  -DNUDAX_TESTS=OFF
export ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

if [ "$seconds" -eq 0 ]; then
  ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure
  exit
fi

# One line a target: its name, -max_len and -len_control (tests/fuzz/targets.txt, as CMake reads it).
targets=()
declare -A lengths=()
while read -r name max_len len_control; do
  case $name in '' | '#'*) continue ;; esac
  targets+=("$name")
  lengths[$name]="-max_len=$max_len"
  [ "$len_control" != - ] && lengths[$name]+=" -len_control=$len_control"
done <"$top/tests/fuzz/targets.txt"
mkdir -p "$dir/crashes" "$dir/logs"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t" "$top/tests/fuzz/corpus/$t"
  dict=()
  [ -f "$top/tests/fuzz/$t.dict" ] && dict=("-dict=$top/tests/fuzz/$t.dict")
  # The first folder takes what the fuzzer finds; the committed corpus only seeds it. An input of
  # the long-line and view targets takes seconds under the sanitizers when all targets run at once:
  # only a minute without an end counts as a hang.
  # shellcheck disable=SC2086 # the lengths are two options or one
  nice "$dir/tests/fuzz/${t}_fuzz" "${dict[@]}" ${lengths[$t]} -max_total_time="$seconds" -timeout=60 \
    -artifact_prefix="$dir/crashes/$t-" "$dir/corpus/$t" "$top/tests/fuzz/corpus/$t" \
    >"$dir/logs/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for k in "${!targets[@]}"; do
  t=${targets[$k]}
  if wait "${pids[$k]}"; then
    echo "fuzz $t: $(grep -E '^Done [0-9]+ runs' "$dir/logs/$t.log" || echo done), $(grep -oE 'cov: [0-9]+' "$dir/logs/$t.log" | tail -1)"
  else
    failed=1
    echo "fuzz $t: FAILED, see $dir/logs/$t.log; the input is in $dir/crashes/"
    grep -E 'property failed|ERROR: |runtime error' -A2 "$dir/logs/$t.log" | head -8
  fi
done
exit $failed

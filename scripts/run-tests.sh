#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (no display needed); then runs the
# logic tests once more built under the sanitizers, in build-asan/ (or $NUDAX_ASAN_DIR), and each
# fuzz target over its corpus, built with clang in build-fuzz/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" build run package test print fuzz
"$top/scripts/build.sh"
dir=${NUDAX_BUILD_DIR:-$top/build}
export QT_QPA_PLATFORM=offscreen
# The print test needs a printer; where this cannot set one up, that test skips itself.
"$top/scripts/start-cups.sh"
ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure --timeout 300

# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer: any fault fails the run.
asan=${NUDAX_ASAN_DIR:-$top/build-asan}
NUDAX_BUILD_DIR=$asan "$top/scripts/build.sh" --target core_tests -DNUDAX_SANITIZE=ON
echo "Logic tests under AddressSanitizer and UndefinedBehaviorSanitizer:"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$asan/tests/core_tests" --gtest_brief=1

# Each fuzz target over its corpus (skipped where clang's libFuzzer is missing).
"$top/scripts/fuzz.sh" --corpus

# The Windows build, cross-compiled with mingw-w64 (Qt built once into a cache), its logic and widget
# tests, its --version and its installer under wine (in a wine prefix
# and home of their own), in build-windows/ (or $NUDAX_WINDOWS_BUILD_DIR).
windows=${NUDAX_WINDOWS_BUILD_DIR:-$top/build-windows}
NUDAX_WINDOWS_BUILD_DIR=$windows "$top/scripts/build-windows.sh"
echo "Windows tests under wine:"
ctest --test-dir "$windows" -j8 --output-on-failure --timeout 600

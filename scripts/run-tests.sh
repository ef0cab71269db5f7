#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (no display needed).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
dir=${NUDAX_BUILD_DIR:-$top/build}
export QT_QPA_PLATFORM=offscreen
# The print test needs a printer; where this cannot set one up, that test skips itself.
"$top/scripts/start-cups.sh"
ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure --timeout 300

#!/usr/bin/env bash
# Installs what is missing, builds the editor alone (not the tests) and starts it (needs a display);
# arguments go to the editor, e.g. files to open.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" build run
dir=${NUDAX_BUILD_DIR:-$top/build}
NUDAX_BUILD_DIR=$dir "$top/scripts/build.sh" --target nudax
exec "$dir/nudax" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (needs a display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
exec "${NUDAX_BUILD_DIR:-$top/build}/nudax" "$@"

#!/usr/bin/env bash
# Makes the tests' own wine prefix in the given home (HOME and WINEPREFIX point there), once.
set -euo pipefail
home=$1
mkdir -p "$home/.local/share" "$home/.config"
[ -f "$WINEPREFIX/system.reg" ] && exit 0
wineboot -i >/dev/null 2>&1 || wine wineboot -i >/dev/null 2>&1
wineserver -w
test -f "$WINEPREFIX/system.reg"

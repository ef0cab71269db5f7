#!/usr/bin/env bash
# nudax.exe under wine: its --version without a console, then the installer made from the build,
# installed silently into the tests' wine prefix: the program in its folder, with the Qt libraries
# it loads, and its Start menu entry.
#   program_check.sh NUDAX_EXE VERSION BUILD_DIR
set -euo pipefail
exe=$1 version=$2 build=$3
fail() { echo "FAIL: $*"; exit 1; }

got=$(wine "$exe" --version 2>/dev/null | tr -d '\r')
[ "$got" = "nudax $version" ] || fail "--version printed '$got', not 'nudax $version'"

(cd "$build" && cpack -G NSIS >/dev/null) || fail "cpack -G NSIS"
installer=$build/nudax-$version-windows-x64.exe
[ -f "$installer" ] || fail "no installer $installer"
wine "$installer" /S '/D=C:\Nudax' >/dev/null 2>&1
wineserver -w
installed=$WINEPREFIX/drive_c/Nudax
for f in nudax.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll platforms/qwindows.dll libstdc++-6.dll; do
  [ -f "$installed/$f" ] || fail "the installer left no $f in C:\\Nudax"
done
entry=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Nudax.lnk' | head -1)
[ -n "$entry" ] || fail "no Start menu entry Nudax.lnk"
got=$(wine 'C:\Nudax\nudax.exe' --version 2>/dev/null | tr -d '\r')
[ "$got" = "nudax $version" ] || fail "the installed program printed '$got'"
echo "installed into C:\\Nudax, Start menu entry ${entry#"$WINEPREFIX/drive_c/"}"

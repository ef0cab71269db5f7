#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the binary, the desktop entry and the icon.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/nudax"
desktop-file-validate "$prefix/share/applications/nudax.desktop"
test -s "$prefix/share/icons/hicolor/64x64/apps/nudax.png"
"$prefix/bin/nudax" --version | grep -q '^nudax '
echo "installed: binary, desktop entry and icon"

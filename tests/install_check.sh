#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the binary, the desktop entry and the icons.
set -eu
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/nudax"
desktop-file-validate "$prefix/share/applications/$id.desktop"
for size in 16 22 24 32 48 64 128 256; do test -s "$prefix/share/icons/hicolor/${size}x$size/apps/nudax.png"; done
test -s "$prefix/share/icons/hicolor/scalable/apps/nudax.svg"
"$prefix/bin/nudax" --version | grep -q '^nudax '
echo "installed: binary, desktop entry and icons"

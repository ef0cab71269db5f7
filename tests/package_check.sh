#!/usr/bin/env bash
# Makes the Debian package from the build (cpack -G DEB), unpacks it into a temporary root and
# checks it there: its name, version and dependencies, the desktop entry, the store metadata, the
# icons, the manual page, the copyright and changelog, the program's --version; then lintian.
#   tests/package_check.sh <build folder> <application id>
set -u
build=$1
id=$2
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -5 "$work/cpack.log")"
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "nudax_${version}_$arch.deb" ] || fail "the package is named $(basename "$deb")"
# Depends from dpkg-shlibdeps: the Qt libraries the program links, and the C library.
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
  field Depends | grep -q "\b$dep\b" || fail "Depends lacks $dep: $(field Depends)"
done
for rec in fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji; do
  field Recommends | grep -q "\b$rec\b" || fail "Recommends lacks $rec: $(field Recommends)"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
[ -x "$usr/bin/nudax" ] || fail "no program"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Icon=nudax' "$desktop" || fail "the desktop entry names no icon nudax"
appstreamcli validate --no-net --explain "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "the metadata does not validate: $(cat "$work/appstream.log")"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata names another desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"

# Each PNG is as large as its folder says (width and height from its header).
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/nudax.png
  [ -s "$png" ] || fail "no icon of $size pixels"
  [ "$(od -An -tx1 -j1 -N3 "$png" | tr -d ' ')" = 504e47 ] || fail "$png is no PNG"
  wh=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$wh" = "${size}x$size" ] || fail "the icon of $size pixels is $wh"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/nudax.svg" || fail "no scalable icon"

got=$("$usr/bin/nudax" --version) || fail "--version failed"
[ "$got" = "nudax $version" ] || fail "--version prints '$got', the package is $version"

page=$usr/share/man/man1/nudax.1.gz
MANWIDTH=80 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.err" || fail "man -l failed: $(cat "$work/man.err")"
[ -s "$work/man.err" ] && fail "man -l warns: $(cat "$work/man.err")"
for section in SYNOPSIS OPTIONS KEYS "DROP MODES" FILES; do
  grep -q "^$section" "$work/man.txt" || fail "the manual page has no $section"
done
grep -q "nudax $version" "$work/man.txt" || fail "the manual page is not of version $version"

doc=$usr/share/doc/nudax
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
gzip -dc "$doc/changelog.gz" | head -1 | grep -q "^nudax ($version)" || fail "the changelog does not begin with $version"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
  grep -v '^running with root' "$work/lintian.log" || true
  echo "lintian: no error, no warning"
else
  echo "note: lintian is not installed; its check is left out"
fi
echo "package: $(basename "$deb") checked in an unpacked root"

#!/usr/bin/env bash
# Builds Nudax for 64-bit Windows on this Debian machine, with mingw-w64, into build-windows/ (or
# $NUDAX_WINDOWS_BUILD_DIR): nudax.exe with the Qt libraries it loads beside it, its tests, and the
# installer (cpack -G NSIS).
#   scripts/build-windows.sh          the libraries (once), the program, its tests and the installer
#   scripts/build-windows.sh libs     only the libraries
# Debian ships no Qt, utf8proc or FriBidi built for Windows: they are built here from Debian's own
# sources (apt-get source, through a private list of source archives) and GoogleTest from
# /usr/src/googletest, once, into a cache outside the clone ($NUDAX_WINDOWS_CACHE, else
# ${XDG_CACHE_HOME:-~/.cache}/nudax-windows), one folder per library and version, reused while the
# version and the way it is built stay the same.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" build windows
cache=${NUDAX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/nudax-windows}
dir=${NUDAX_WINDOWS_BUILD_DIR:-$top/build-windows}
jobs=${NUDAX_JOBS:-8}
toolchain=$top/cmake/mingw-w64.cmake
mkdir -p "$cache"

# The version Debian gives a package here, without its epoch and Debian revision.
upstream() { sed -E 's/^[0-9]+://; s/[+~-].*$//' <<<"$1"; }
installed() { dpkg-query -W -f='${Version}' "$1"; }

# apt-get over a private list of Debian's source archives, kept in the cache.
apt_dir=$cache/apt
apt=(-o APT::Sandbox::User=root -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
     -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1
     -o APT::Get::Only-Source=true)
apt_ready=
source_archives() {
  [ -n "$apt_ready" ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local codename keys=/usr/share/keyrings/debian-archive-keyring.gpg
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keys] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keys] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keys] http://deb.debian.org/debian-security $codename-security main
LIST
  apt-get "${apt[@]}" update -qq
  apt_ready=1
}
# The newest version of a source package in the archives.
source_version() {
  source_archives
  apt-cache "${apt[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}
# Unpacks Debian's source of package=version (with Debian's patches) into a fresh folder; prints it.
fetch_source() {
  source_archives
  local work=$cache/work/$1
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get "${apt[@]}" source -qq "$1=$2" >/dev/null 2>&1) || { echo "build-windows: apt-get source $1=$2 failed" >&2; exit 1; }
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -1
}

# A library is rebuilt only when its recipe (version and options) differs from the one it was
# built with.
built() { [ -f "$1/.recipe" ] && [ "$(cat "$1/.recipe")" = "$2" ]; }
mark_built() { printf '%s' "$2" >"$1/.recipe"; }

elapsed() { echo "build-windows: $1 in $(( $(date +%s) - $2 )) s"; }

build_qt() {
  local version recipe prefix src start
  version=$(installed qt6-base-dev)  # the host's tools run the build: the same version
  prefix=$cache/qt-$(upstream "$version")
  # Only what the editor and its tests use; OpenGL stays, as the Windows platform plugin needs it.
  local options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_opengl_desktop=ON -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF  # Debian's source lacks the tablet headers
    -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF)  # 6.4.2 does not export what its Windows print engine takes of it
  recipe="qt6-base $version ${options[*]}"
  built "$prefix" "$recipe" && return
  start=$(date +%s)
  src=$(fetch_source qt6-base "$version")
  rm -rf "$prefix" "$src-build"
  cmake -G Ninja -S "$src" -B "$src-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    "${options[@]}" >"$cache/work/qt-configure.log" 2>&1 || { tail -40 "$cache/work/qt-configure.log"; exit 1; }
  elapsed "Qt configured" "$start"
  cmake --build "$src-build" -j"$jobs" >"$cache/work/qt-build.log" 2>&1 || { tail -40 "$cache/work/qt-build.log"; exit 1; }
  cmake --install "$src-build" >/dev/null
  rm -rf "$cache/work/qt6-base"
  mark_built "$prefix" "$recipe"
  elapsed "Qt $(upstream "$version") built" "$start"
}

build_utf8proc() {
  local version recipe prefix src start
  version=$(installed libutf8proc-dev)
  prefix=$cache/utf8proc-$(upstream "$version")
  recipe="utf8proc $version static"
  built "$prefix" "$recipe" && return
  start=$(date +%s)
  src=$(fetch_source utf8proc "$version")
  rm -rf "$prefix"
  cmake -G Ninja -S "$src" -B "$src-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DUTF8PROC_ENABLE_TESTING=OFF >/dev/null
  cmake --build "$src-build" -j"$jobs" >/dev/null
  cmake --install "$src-build" >/dev/null
  rm -rf "$cache/work/utf8proc"
  mark_built "$prefix" "$recipe"
  elapsed "utf8proc $(upstream "$version") built" "$start"
}

build_fribidi() {
  local version recipe prefix src start
  version=$(source_version fribidi)
  prefix=$cache/fribidi-$(upstream "$version")
  recipe="fribidi $version static"
  built "$prefix" "$recipe" && return
  start=$(date +%s)
  src=$(fetch_source fribidi "$version")
  rm -rf "$prefix"
  (cd "$src" && [ -x configure ] || NOCONFIGURE=1 ./autogen.sh >/dev/null
   cd "$src" && ./configure -q --host=x86_64-w64-mingw32 --prefix="$prefix" --enable-static --disable-shared \
     CC=x86_64-w64-mingw32-gcc-posix >/dev/null 2>&1 && make -s -j"$jobs" -C lib install >/dev/null 2>&1 &&
   make -s install-pkgconfigDATA >/dev/null 2>&1 || true)
  [ -f "$prefix/include/fribidi/fribidi.h" ] || { echo "build-windows: FriBidi did not build" >&2; exit 1; }
  rm -rf "$cache/work/fribidi"
  mark_built "$prefix" "$recipe"
  elapsed "FriBidi $(upstream "$version") built" "$start"
}

build_googletest() {
  local version recipe prefix start
  version=$(installed googletest)
  prefix=$cache/googletest-$(upstream "$version")
  recipe="googletest $version"
  built "$prefix" "$recipe" && return
  start=$(date +%s)
  rm -rf "$prefix" "$cache/work/googletest-build"
  cmake -G Ninja -S /usr/src/googletest -B "$cache/work/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$cache/work/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$cache/work/googletest-build" >/dev/null
  rm -rf "$cache/work/googletest-build"
  mark_built "$prefix" "$recipe"
  elapsed "GoogleTest $(upstream "$version") built" "$start"
}

build_utf8proc
build_fribidi
build_googletest
# Qt only for the window: the core and its logic tests need none.
[ "${NUDAX_WINDOWS_GUI:-ON}" = ON ] || [ "${1:-}" = libs ] && build_qt
[ "${1:-}" = libs ] && exit 0

# The program and its tests, against the libraries of the cache. NUDAX_WINDOWS_GUI=OFF builds the
# core and its logic tests alone.
prefixes=$(printf '%s;' "$cache"/qt-* "$cache"/utf8proc-* "$cache"/fribidi-* "$cache"/googletest-*)
start=$(date +%s)
NUDAX_BUILD_DIR=$dir NUDAX_JOBS=$jobs "$top/scripts/build.sh" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DNUDAX_WINDOWS_PREFIXES="${prefixes%;}" -DNUDAX_GUI="${NUDAX_WINDOWS_GUI:-ON}"
if [ "${NUDAX_WINDOWS_GUI:-ON}" = ON ]; then
  (cd "$dir" && cpack -G NSIS >/dev/null)
  echo "build-windows: installer $(ls "$dir"/nudax-*-windows-x64.exe)"
fi
elapsed "Nudax built for Windows" "$start"

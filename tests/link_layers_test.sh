#!/usr/bin/env bash
# The build's own layer check on a small tree of the same folders: a tree whose calls run down
# builds, and one call from text/ into model/, which no include shows, fails the build at text's
# link check, naming the symbol.
#   tests/link_layers_test.sh <project folder>
set -uo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
p=$work/p
mkdir -p "$p/scripts" "$p/cmake"
cp "$top/scripts/check-layers.sh" "$p/scripts/"
cp "$top/cmake/FolderLibraries.cmake" "$top/cmake/LinkCheck.cpp" "$p/cmake/"
cat >"$p/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(layers LANGUAGES CXX)
set(NUDAX_GUI OFF)
add_library(nudax::utf8proc INTERFACE IMPORTED)
add_library(FriBidi::FriBidi INTERFACE IMPORTED)
include(cmake/FolderLibraries.cmake)
CMAKE
# One function a folder, each calling the one of the folder below.
below=
for folder in $(sed -n 's/^order=(\(.*\))$/\1/p' "$top/scripts/check-layers.sh"); do
  mkdir -p "$p/src/$folder"
  if [ -n "$below" ]; then
    echo "int ${below}_value(); int ${folder}_value() { return ${below}_value() + 1; }" >"$p/src/$folder/$folder.cpp"
  else
    echo "int ${folder}_value() { return 1; }" >"$p/src/$folder/$folder.cpp"
  fi
  below=$folder
done

build() {
  cmake -S "$p" -B "$work/build" >"$work/log" 2>&1 && cmake --build "$work/build" -j4 >>"$work/log" 2>&1
}
failures=0
if ! build; then
  echo "FAIL: a tree whose calls run down does not build:"
  tail -20 "$work/log"
  failures=$((failures + 1))
fi
echo 'int model_value(); int text_up() { return model_value(); }' >>"$p/src/text/text.cpp"
if build; then
  echo "FAIL: a call from text/ into model/ builds"
  failures=$((failures + 1))
elif ! grep -q "link_check_nudax_text" "$work/log" || ! grep -q "undefined reference to .model_value()" "$work/log"; then
  echo "FAIL: the build failed, but not at text's link check on model_value():"
  tail -20 "$work/log"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "a call that runs up a layer fails the build"
exit $((failures > 0))

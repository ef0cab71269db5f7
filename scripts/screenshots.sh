#!/usr/bin/env bash
# Installs what is missing, builds the editor and takes the screenshots of docs/ (or of the folder
# given), each on an X server of its own through scripts/shoot-light-and-dark.sh: docs/screenshot.png
# and docs/screenshot-dark.png, a linked Html file; with --all also every other picture of docs/
# (each scripts/screenshot-*.sh).
#   scripts/screenshots.sh [--all] [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
all=
if [ "${1:-}" = --all ]; then
  all=1
  shift
fi
out=$(realpath -m "${1:-$top/docs}")
"$top/scripts/install-deps.sh" build run shots
dir=${NUDAX_BUILD_DIR:-$top/build}
NUDAX_BUILD_DIR=$dir "$top/scripts/build.sh" --target nudax
mkdir -p "$out"

# The pages sit in a folder of a short name, which the shot shows.
pages=/tmp/notes
mkdir "$pages" 2>/dev/null || pages=$(mktemp -d /tmp/notes.XXXX)
trap 'rm -rf "$pages"' EXIT
cat >"$pages/index.htm" <<HTML
<html><body>
<h1>My notes</h1>
<A HREF="file://$pages/todo.txt">$pages/todo.txt</A><BR>
<A HREF="file://$pages/ideas.htm">$pages/ideas.htm</A><BR>
<a href="recipes.htm">recipes</a> and <a href="https://example.org">a web page</a>
<p>日本語のテキスト, 한국어, Ελληνικά 🙂</p>
</body></html>
HTML
printf 'buy milk\n' >"$pages/todo.txt"
printf '<p>an idea</p>\n' >"$pages/ideas.htm"
"$top/scripts/shoot-light-and-dark.sh" "$pages/index.htm" 518 339 screenshot "$out" "$dir/nudax"

if [ -n "$all" ]; then
  for shots in "$top"/scripts/screenshot-*.sh; do
    "$shots" "$out" "$dir/nudax"
  done
fi

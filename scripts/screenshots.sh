#!/usr/bin/env bash
# Takes the screenshots of docs/ from the built editor on an X server of its own: a linked Html file
# under a light desktop theme and under a dark one (Qt's Fusion style with a desktop's dark palette
# and the Adwaita icons, as a KDE session hands them to Qt). Writes docs/screenshot.png (light) and
# docs/screenshot-dark.png, or into the folder given.
#   scripts/screenshots.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/docs}")
if [ -z "${NUDAX_SHOTS_IN_X:-}" ]; then
  "$top/scripts/install-deps.sh" build run shots
  dir=${NUDAX_BUILD_DIR:-$top/build}
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target nudax
  mkdir -p "$out"
  NUDAX_SHOTS_IN_X=1 NUDAX=$dir/nudax exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi

work=$(mktemp -d)
# The pages sit in a folder of a short name, which the shot shows.
pages=/tmp/notes
mkdir "$pages" 2>/dev/null || pages=$(mktemp -d /tmp/notes.XXXX)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work" "$pages"' EXIT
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

# The dark desktop: the colours and the icon theme a KDE session writes to kdeglobals.
mkdir -p "$work/dark"
cp "$top/scripts/dark-desktop/kdeglobals" "$work/dark/"

# Starts the editor on the page with the environment given, grabs its window, ends it.
shoot() {
  local file=$1
  shift
  mkdir -p "$work/config-$file"
  env XDG_CONFIG_HOME="$work/config-$file" "$@" "$NUDAX" -style Fusion "$pages/index.htm" >/dev/null 2>&1 &
  pid=$!
  local wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --name '^Nudax editor - ' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "screenshots: the window did not appear" >&2; exit 1; }
  sleep 1.5
  xwd -silent -id "$wid" | xwdtopnm 2>/dev/null | pnmtopng >"$out/$file"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "screenshots: $out/$file"
}
shoot screenshot.png
shoot screenshot-dark.png XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true \
  XDG_CONFIG_DIRS="$work/dark"

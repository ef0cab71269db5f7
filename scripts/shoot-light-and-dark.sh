#!/bin/sh
# Shoots the editor showing one file under a window manager (openbox on Xvfb), once under a light
# desktop theme and once under a dark one (the colours a KDE session hands to Qt), as NAME.png and
# NAME-dark.png. STEPS, if given, is a shell file run once the window has its size, with $win set,
# to bring the window to what the picture shows.
# Usage: scripts/shoot-light-and-dark.sh FILE WIDTH HEIGHT NAME OUT-DIR BINARY [STEPS]
set -eu
file=$(realpath "$1")
width=$2
height=$3
name=$4
out=$(realpath "$5")
bin=$(realpath "$6")
steps=${7:+$(realpath "$7")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dark"
cp "$(dirname "$0")/dark-desktop/kdeglobals" "$work/dark/"
cat > "$work/shoot.sh" <<'SH'
set -eu
openbox >/dev/null 2>&1 &
sleep 1
shoot() {  # the picture's name, then the program's extra environment
  picture=$1
  shift
  env "$@" "$BIN" -style Fusion "$FILE" >/dev/null 2>&1 &
  pid=$!
  win=$(xdotool search --sync --name "^Nudax editor")
  xdotool windowactivate --sync "$win"
  # Wholly on the screen with its frame, which the picture takes in.
  xdotool windowmove "$win" 40 60
  xdotool windowsize "$win" "$WIDTH" "$HEIGHT"
  sleep 1
  if [ -n "$STEPS" ]; then . "$STEPS"; fi
  import -frame -window "$win" "$OUT/$picture.png"
  kill $pid
  wait $pid 2>/dev/null || true
}
shoot "$NAME"
shoot "$NAME-dark" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true XDG_CONFIG_DIRS="$WORK/dark"
SH
XDG_CONFIG_HOME="$work" BIN="$bin" FILE="$file" WIDTH="$width" HEIGHT="$height" NAME="$name" OUT="$out" \
  STEPS="$steps" WORK="$work" xvfb-run -a -s "-screen 0 $((width + 100))x$((height + 120))x24" sh "$work/shoot.sh"
echo "wrote $out/$name.png and $out/$name-dark.png"

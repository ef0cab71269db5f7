#!/bin/sh
# The screenshots of docs/line-numbers.png and docs/line-numbers-dark.png: the window under a window
# manager (openbox on Xvfb), line numbers on, a search's matches marked, under a light desktop theme
# and a dark one (the colours a KDE session hands to Qt).
# Usage: scripts/screenshot-line-numbers.sh [out-dir] [binary]
set -eu
out=$(realpath "${1:-docs}")
bin=$(realpath "${2:-build/nudax}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=1
while [ $i -le 60 ]; do
  if [ $((i % 7)) -eq 0 ]; then
    echo "2026-03-01 12:00:$((i % 60)) worker-$((i % 4)) request /api/items?page=$i finished after a long wait in the queue behind other requests, status=200 took=$((i * 13))ms"
  else
    echo "2026-03-01 12:00:$((i % 60)) worker-$((i % 4)) request /api/items?page=$i status=200 took=$((i * 7))ms"
  fi
  i=$((i + 1))
done > "$tmp/server.log"
cat > "$tmp/shoot.sh" <<'SH'
set -eu
openbox >/dev/null 2>&1 &
sleep 1
shoot() {  # name, then the program's extra arguments
  name=$1
  shift
  env "$@" "$BIN" -style Fusion "$TMP/server.log" >/dev/null 2>&1 &
  pid=$!
  win=$(xdotool search --sync --name "^Nudax editor")
  xdotool windowactivate --sync "$win"
  xdotool windowsize "$win" 860 500
  sleep 0.5
  xdotool key alt+v Down Return   # View, Line Numbers
  xdotool key ctrl+f
  sleep 0.5
  xdotool type "took="
  xdotool key Return
  sleep 0.5
  xdotool key Down Down
  sleep 0.5
  import -window root "$OUT/$name.png"
  kill $pid
  wait $pid 2>/dev/null || true
}
shoot line-numbers
shoot line-numbers-dark XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true \
  XDG_CONFIG_DIRS="$TMP/dark"
SH
mkdir -p "$tmp/dark"
cp "$(dirname "$0")/dark-desktop/kdeglobals" "$tmp/dark/"
XDG_CONFIG_HOME="$tmp" BIN="$bin" TMP="$tmp" OUT="$out" \
  xvfb-run -a -s "-screen 0 900x560x24" sh "$tmp/shoot.sh"
echo "wrote $out/line-numbers.png and $out/line-numbers-dark.png"

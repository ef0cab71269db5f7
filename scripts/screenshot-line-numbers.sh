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
cat > "$tmp/steps.sh" <<'SH'
xdotool key alt+v Down Return   # View, Line Numbers
xdotool key ctrl+f
sleep 0.5
xdotool type "took="
xdotool key Return
sleep 0.5
xdotool key Down Down
sleep 0.5
SH
"$(dirname "$0")/shoot-light-and-dark.sh" "$tmp/server.log" 860 500 line-numbers "$out" "$bin" "$tmp/steps.sh"

#!/bin/sh
# The screenshots of docs/find-in-files.png and docs/what-links-here.png (and their -dark twins): a
# folder of pages searched with Edit, Find in Files, and the links to a page listed by View, What
# Links Here, under a light desktop theme and a dark one.
# Usage: scripts/screenshot-browse.sh [out-dir] [binary]
set -eu
out=$(realpath "${1:-docs}")
bin=$(realpath "${2:-build/nudax}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
pages=$tmp/notes
mkdir -p "$pages/2026" "$pages/recipes"
cat > "$pages/index.htm" <<'HTML'
<html><body>
<h1>My notes</h1>
<p>This week: <a href="2026/week1.htm">week 1</a>, <a href="2026/week2.htm#plans">the plans of week 2</a>.</p>
<p>Kitchen: <a href="recipes/soup.htm">a soup</a> and <a href="todo.txt">the list of things to do</a>.</p>
</body></html>
HTML
printf '<h1>Week 1</h1>\n<p>Plans: finish the garden, see <a href="../index.htm">the index</a>.</p>\n' > "$pages/2026/week1.htm"
printf '<h1>Week 2</h1>\n<h2 id="plans">Plans</h2>\n<p>More plans for the garden; <a href="../todo.txt">todo</a>.</p>\n' > "$pages/2026/week2.htm"
printf '<h1>Soup</h1>\n<p>Leeks and potatoes from the garden. Back to <a href="../index.htm">the notes</a>.</p>\n' > "$pages/recipes/soup.htm"
printf 'buy milk\nplant the garden beans\nPlans for Sunday\n' > "$pages/todo.txt"
cat > "$tmp/find.sh" <<'SH'
xdotool key ctrl+shift+f
sleep 1
xdotool type --delay 30 "plans"
sleep 0.5
xdotool key Return
sleep 1.5
SH
cat > "$tmp/links.sh" <<'SH'
xdotool key alt+v
sleep 0.5
xdotool key l
sleep 1.5
SH
here=$(dirname "$0")
"$here/shoot-light-and-dark.sh" "$pages/index.htm" 900 620 find-in-files "$out" "$bin" "$tmp/find.sh"
"$here/shoot-light-and-dark.sh" "$pages/index.htm" 900 620 what-links-here "$out" "$bin" "$tmp/links.sh"

#!/bin/sh
# The screenshots of docs/links.png and docs/links-dark.png: an Html page with links to a file that
# is there, one that is missing and a web page, its markup in colour, under a light desktop theme
# and a dark one (the colours a KDE session hands to Qt).
# Usage: scripts/screenshot-links.sh [out-dir] [binary]
set -eu
out=$(realpath "${1:-docs}")
bin=$(realpath "${2:-build/nudax}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/notes"
cat > "$tmp/notes/index.html" <<'HTML'
<!DOCTYPE html>
<html lang="en">
<head><title>My notes</title></head>
<body>
<!-- the pages I keep, newest first -->
<h1 class="title">My notes &amp; plans</h1>
<p>Today: <a href="todo.txt">the list of things to do</a>, and
<a href="ideas.htm" title='new'>some ideas</a> &mdash; see also
<a href="old/gone.htm">a page since deleted</a>.</p>
<p>Read on <a href="https://example.org/guide">the web</a> when 3 < 4.</p>
<A HREF="file:///usr/share/common-licenses/GPL-3">GPL-3</A><BR>
</body>
</html>
HTML
printf 'buy milk\n' > "$tmp/notes/todo.txt"
printf '<p>an idea</p>\n' > "$tmp/notes/ideas.htm"
"$(dirname "$0")/shoot-light-and-dark.sh" "$tmp/notes/index.html" 760 420 links "$out" "$bin"

#!/usr/bin/env bash
# End to end: the built editor in a real X window under Xvfb, driven by real keys and clicks.
# Opens two files, pages, follows a link one level down, converts and saves a file, goes up,
# types, and exits with the save question answered; then checks the files byte for byte.
set -u
nudax=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${NUDAX_E2E_IN_X:-}" ]; then
  # A session bus of its own, so the accessibility tree can be read from outside.
  session=()
  command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
  NUDAX_E2E_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "${session[@]}" "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
printf '<A HREF="b.htm">bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb</A>\r\n<a href="c.txt">c</a>\r\n' > index.htm
printf 'page b\r\n' > b.htm
printf 'one\ntwo\n' > c.txt
printf 'the second file\r\n' > notes.txt
cp index.htm index.orig

fail() { echo "FAIL: $*"; [ -n "${wid:-}" ] && echo "title: $(xdotool getwindowname "$wid" 2>/dev/null)"; exit 1; }
title() { xdotool getwindowname "$wid"; }
# Waits until the window title is exactly the given text.
expect_title() {
  for _ in $(seq 100); do [ "$(title)" = "$1" ] && return 0; sleep 0.1; done
  fail "expected title '$1'"
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
# The toolbar's positions are 25 pixels apart; position 1's centre is 16 pixels in.
toolbar() { xdotool mousemove --sync $((wx + 16 + 25 * ($1 - 1))) $((wy + ty)) click 1; sleep 0.4; }

QT_QPA_PLATFORM=xcb "$nudax" &
pid=$!
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Nudax editor' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "the window did not appear"
sleep 0.5
# The window makes itself active and gives the editor the keys; no one else does here.
[ "$(xdotool getwindowfocus)" = "$wid" ] || fail "the window did not take the keyboard at start"
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X; wy=$Y
ty=34          # the toolbar's middle, below the menu bar
ey=58          # the first line of the editor

# Open File(s) with two files chosen in the chooser.
key ctrl+o
xdotool type --delay 20 '"index.htm" "notes.txt"'
key Return
expect_title "Nudax editor - $work/index.htm - file #1 of 2"
# The same state, read as a screen reader reads it.
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  /usr/bin/python3 "$here/a11y.py" '<A HREF="b.htm">' 0 "Opened \"$work/index.htm\"" 2>/dev/null \
    || fail "the accessibility tree does not show the editor's state"
else
  echo "note: no session bus or pyatspi; the accessibility check is left out"
fi
toolbar 7      # Next file
expect_title "Nudax editor - $work/notes.txt - file #2 of 2"
toolbar 6      # Previous file
expect_title "Nudax editor - $work/index.htm - file #1 of 2"

# A click on the first link of the unchanged page opens its target at once, with no question.
xdotool mousemove --sync $((wx + 80)) $((wy + ey)) click 1
sleep 0.5
expect_title "Nudax editor - $work/b.htm - file #1 of 2"
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  /usr/bin/python3 "$here/a11y.py" 'page b' 1 "Opened \"$work/b.htm\" (8 bytes)" 2>/dev/null \
    || fail "the level label does not show 1 after following the link"
fi
toolbar 7      # Next file: the second link of the parent
expect_title "Nudax editor - $work/c.txt - file #2 of 2"
key F7         # Unix -> Dos
key ctrl+s
for _ in $(seq 50); do [ "$(od -An -c c.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] && break; sleep 0.1; done
[ "$(od -An -c c.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] || fail "c.txt was not converted and saved: $(od -c c.txt)"
toolbar 9      # Go up one level
expect_title "Nudax editor - $work/index.htm - file #1 of 2"
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  /usr/bin/python3 "$here/a11y.py" '<A HREF="b.htm">' 0 "Opened" 2>/dev/null || fail "level not back at 0"
fi
cmp -s index.htm index.orig || fail "index.htm changed although it was only read"

# Dos file(s) -> Unix file(s) on a file chosen in the chooser.
key ctrl+y
xdotool type --delay 20 'notes.txt'
key Return
for _ in $(seq 50); do cmp -s notes.txt <(printf 'the second file\n') && break; sleep 0.1; done
cmp -s notes.txt <(printf 'the second file\n') || fail "notes.txt was not converted: $(od -c notes.txt)"
[ -e nudax.tmp ] && fail "the temporary file was left behind"

# Type at the start of the text and exit, saving.
key ctrl+Home
xdotool type --delay 20 'X'
sleep 0.3
key ctrl+e
sleep 0.5
key alt+y      # save
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the editor did not end after Exit"
printf 'X' > want; cat index.orig >> want
cmp -s index.htm want || fail "index.htm was not saved as typed: $(od -c index.htm | head -3)"
cmp -s b.htm <(printf 'page b\r\n') || fail "b.htm changed"
echo "e2e: the window and its commands agree"

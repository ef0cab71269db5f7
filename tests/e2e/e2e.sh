#!/usr/bin/env bash
# End to end: the built editor in a real X window under Xvfb, driven by real keys and clicks.
# Without a window manager: opens two files, pages by buttons and keys, follows a link one level
# down, converts and saves a file, goes back up to the link, types, and exits with the save
# question answered; then checks the files byte for byte. No one but the editor moves the keyboard
# focus. Then under openbox: the icon and the decorations of the help, Find and Replace windows.
set -u
nudax=$1
for tool in xvfb-run xdotool xprop; do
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
# The window keeps its place in the configuration folder: this test keeps its own.
mkdir "$work/.config"
export XDG_CONFIG_HOME=$work/.config
# The records of saves under way, too: only its own are ever offered back at its start.
export XDG_STATE_HOME=$work/.state
trap 'kill "$pid" 2>/dev/null; [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
printf '<A HREF="b.htm">bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb</A>\r\n<a href="c.txt">c</a>\r\n' > index.htm
printf 'page b\r\n' > b.htm
printf 'one\ntwo\n' > c.txt
printf 'the second file\r\n' > notes.txt
cp index.htm index.orig

fail() { echo "FAIL: $*"; [ -n "${wid:-}" ] && echo "title: $(xdotool getwindowname "$wid" 2>/dev/null)"; exit 1; }
a11y() {
  if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    /usr/bin/python3 "$here/a11y.py" "$@" 2>/dev/null
  else
    echo "note: no session bus or pyatspi; the accessibility check is left out" >&2
  fi
}
title() { xdotool getwindowname "$wid"; }
# Waits until the window title is exactly the given text.
expect_title() {
  for _ in $(seq 100); do [ "$(title)" = "$1" ] && return 0; sleep 0.1; done
  fail "expected title '$1'"
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
# The toolbar's positions are 25 pixels apart; position 1's centre is 16 pixels in.
toolbar() { xdotool mousemove --sync $((wx + 16 + 25 * ($1 - 1))) $((wy + ty)) click 1; sleep 0.4; }

# Starts the editor and waits for its window.
start() {
  QT_QPA_PLATFORM=xcb "$nudax" &
  pid=$!
  wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --name '^Nudax editor' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "the window did not appear"
}
# Waits until the editor has ended.
ended() {
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "the editor did not end after Exit"
}

start
sleep 0.5
# The window makes itself active and gives the editor the keys; no one else does here.
[ "$(xdotool getwindowfocus)" = "$wid" ] || fail "the window did not take the keyboard at start"
# Every size of the icon; xprop shows only the first few unless told otherwise.
xprop -len 10000000 -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window shows no icon of its own"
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
a11y '<A HREF="b.htm">' 0 "Opened \"$work/index.htm\"" || fail "the accessibility tree does not show the editor's state"
toolbar 7      # Next file
expect_title "Nudax editor - $work/notes.txt - file #2 of 2"
toolbar 6      # Previous file
expect_title "Nudax editor - $work/index.htm - file #1 of 2"
key alt+Right  # Next file, as in a browser
expect_title "Nudax editor - $work/notes.txt - file #2 of 2"
key alt+Left   # Previous file
expect_title "Nudax editor - $work/index.htm - file #1 of 2"

# A click on the first link of the unchanged page opens its target at once, with no question. It
# hits the "A" of "<A ": the first row holds only "<A ", the long word after it wraps to the next.
xdotool mousemove --sync $((wx + 12)) $((wy + ey)) click 1
sleep 0.5
expect_title "Nudax editor - $work/b.htm - file #1 of 2"
a11y 'page b' 1 "Opened \"$work/b.htm\" (8 bytes)" || fail "the level label does not show 1 after following the link"
toolbar 7      # Next file: the second link of the parent
expect_title "Nudax editor - $work/c.txt - file #2 of 2"
key F7         # Unix -> Dos
key ctrl+s
for _ in $(seq 50); do [ "$(od -An -c c.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] && break; sleep 0.1; done
[ "$(od -An -c c.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] || fail "c.txt was not converted and saved: $(od -c c.txt)"
key alt+Up     # Go up one level: back at the link that was followed
expect_title "Nudax editor - $work/index.htm - file #1 of 2"
a11y '<A HREF="b.htm">' 0 "Opened" 1-89 || fail "not back at level 0 with the caret on the followed link"
key F1         # the help window, closed by OK; the keys come back to the editor
sleep 0.5
key Return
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
ended
printf 'X' > want; cat index.orig >> want
cmp -s index.htm want || fail "index.htm was not saved as typed: $(od -c index.htm | head -3)"
cmp -s b.htm <(printf 'page b\r\n') || fail "b.htm changed"

# Under a window manager.
if ! command -v openbox >/dev/null; then
  echo "note: openbox is not installed; the decorations under a window manager are left out"
  echo "e2e: the window and its commands agree"
  exit 0
fi
openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
start
sleep 0.5
[ "$(xdotool getwindowfocus)" = "$wid" ] || fail "under openbox the window did not take the keyboard at start"

# The numbers of a window's _MOTIF_WM_HINTS: flags, functions, decorations.
motif() { xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ' | cut -d, -f1-3 | tr ',' ' '; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }
# The window of that exact name that appears next.
dialog() {
  for _ in $(seq 50); do
    d=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$d" ] && { sleep 0.3; echo "$d"; return 0; }
    sleep 0.1
  done
  fail "the $1 window did not appear"
}
# A title bar: the frame is higher at the top than at the bottom.
titled() {
  local ext; ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$ext" ] && [ "$(echo "$ext" | cut -d, -f3)" -gt "$(echo "$ext" | cut -d, -f4)" ]
}
# MWM bits: functions close 0x20, minimize 0x8, maximize 0x10; decorations minimize 0x20, maximize 0x40.
key F1
help=$(dialog Help) || exit 1
read -r flags functions decorations <<<"$(motif "$help")"
titled "$help" || fail "the help window has no title bar"
(( flags & 1 )) || fail "the help window does not ask for its functions"
(( functions & 0x38 )) && fail "the help window offers closing, minimizing or maximizing: $(motif "$help")"
(( flags & 2 )) && (( decorations & 0x70 )) && fail "the help window asks for a menu or buttons: $(motif "$help")"
allowed "$help" | grep -qE 'ACTION_(RESIZE|MAXIMIZE)' && fail "the help window can be resized: $(allowed "$help")"
key Return     # OK
[ "$(xdotool getwindowfocus)" = "$wid" ] || fail "the keys did not come back after the help window"
for name in Find Replace; do
  [ "$name" = Find ] && key ctrl+f || key ctrl+r
  d=$(dialog "$name") || exit 1
  read -r flags functions decorations <<<"$(motif "$d")"
  titled "$d" || fail "the $name window has no title bar"
  (( flags & 1 )) && (( functions & 0x20 )) || fail "the $name window has no close box: $(motif "$d")"
  (( functions & 0x18 )) && fail "the $name window offers minimizing or maximizing: $(motif "$d")"
  (( decorations & 0x60 )) && fail "the $name window asks for a minimize or maximize button: $(motif "$d")"
  allowed "$d" | grep -q ACTION_CLOSE || fail "openbox gives the $name window no close box"
  allowed "$d" | grep -qE 'ACTION_(RESIZE|MAXIMIZE)' && fail "the $name window can be resized: $(allowed "$d")"
  key alt+F4   # openbox's close
  for _ in $(seq 30); do xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1 || break; sleep 0.1; done
  [ "$(xdotool getwindowfocus)" = "$wid" ] || fail "the keys did not come back after the $name window"
done
key ctrl+e     # an unchanged text: Exit ends at once
ended
echo "e2e: the window and its commands agree, with and without a window manager"

#!/usr/bin/env bash
# End to end on Windows: nudax.exe under wine, in a real X window under Xvfb, driven by real keys
# and clicks. One walk: open two files in the chooser, type and save, follow a link, go up one
# level, convert a file in the chooser, and delete a file into the Recycle Bin (under wine the
# trash of the tests' own home). The results are read from the disk, which wine shows as Z:.
# Every step waits for the window's title or for the file to change, never for a fixed time alone.
#   wine_walk.sh NUDAX_EXE   (HOME, USERPROFILE, XDG_DATA_HOME and WINEPREFIX: the tests' own)
set -u
exe=$1
for tool in wine xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${WINEPREFIX:-}" ] && [ -n "${HOME:-}" ] || { echo "SKIP: no wine prefix and home of the tests' own"; exit 77; }
if [ -z "${NUDAX_E2E_IN_X:-}" ]; then
  NUDAX_E2E_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=windows
trash=${XDG_DATA_HOME:-$HOME/.local/share}/Trash

# The files live in the tests' home, on the disk of its trash, so the Recycle Bin can take them.
mkdir -p "$HOME"
work=$(mktemp -d "$HOME/walk.XXXXXX")
pid=
# The wine server of the prefix outlives its programs by a few seconds, and a program started then
# joins it, with its desktop on the X display of whoever started it (none, or a closed Xvfb): its
# window never shows. So the walk starts only once the prefix is idle, and leaves it idle.
wine_idle() { timeout 60 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null; }
cleanup() {
  # A walk that failed leaves nothing of it running (the prefix is the tests' own).
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null; fi
  wine_idle
  rm -rf "$work"
  rm -f "$trash/files/$gone" "$trash/info/$gone.trashinfo" 2>/dev/null
}
trap cleanup EXIT
cd "$work"
# The link's text runs over many rows, so a click anywhere in the upper half of the text hits it,
# whatever the fonts put where.
{
  printf '<A HREF="b.htm">'
  for _ in $(seq 40); do printf 'bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\r\n'; done
  printf '</A>\r\n'
} > index.htm
printf 'page b\r\n' > b.htm
# A name of its own, so that it is found in the trash whatever an earlier run left there.
gone=notes-$$-$RANDOM.txt
printf 'the second file\r\n' > "$gone"
cp index.htm index.orig

fail() {
  echo "FAIL: $*"
  [ -n "${wid:-}" ] && echo "title: $(title)"
  echo "windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
  # What the screen showed, beside the tests' home, for a look afterwards.
  command -v import >/dev/null && import -window root "$HOME/../wine_walk_failed.png" 2>/dev/null
  exit 1
}
title() { xdotool getwindowname "$wid" 2>/dev/null | tr -d '\r'; }
# Waits until the window's title matches the pattern (an extended regular expression); wine and
# the program may both be slow under load, so the wait is long and ends as soon as it holds.
expect_title() {
  for _ in $(seq 300); do title | grep -Eq -- "$1" && return 0; sleep 0.1; done
  fail "expected a title matching '$1'"
}
# Waits until a command holds. The command is run anew each time: it reads no pipe made once.
until_true() {
  local what=$1; shift
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
# The visible window of exactly that name.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
no_window_named() { [ -z "$(window_named "$1")" ]; }
# Waits for a window of that name and gives it the keyboard.
focus_window() {
  local w=
  for _ in $(seq 300); do w=$(window_named "$1"); [ -n "$w" ] && break; sleep 0.1; done
  [ -n "$w" ] || fail "the window '$1' did not appear"
  until_true "the window '$1' did not take the keyboard" focused "$w"
}
# Gives the window the keyboard (no window manager does it here) and checks it has it.
focused() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  xdotool windowfocus "$1" 2>/dev/null
  sleep 0.1
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
# Waits until the named window is gone and the main window has the keyboard again.
back_to_main() {
  until_true "the window '$1' did not close" no_window_named "$1"
  until_true "the keys did not come back to the main window" focused "$wid"
}
ended() { ! kill -0 "$pid" 2>/dev/null; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
type_text() { xdotool type --delay 30 "$1"; }
# The chooser: waits for it, types the names into it, and waits until it has closed.
choose() {
  focus_window "$1"
  sleep 0.3
  type_text "$2"
  key Return
  back_to_main "$1"
}
path_of() { printf '%s' "$work/$1" | sed 's/[][\\.^$*+?(){}|]/\\&/g'; }
# The title shows the path as the program writes it: Z: and the Unix path, '/' or '\' apart.
title_of() { printf 'Nudax editor - Z:%s - file #%s$' "$(path_of "$1" | sed 's|/|[/\\\\]|g')" "$2"; }

wine_idle
wine "$exe" >"$work/../walk-$$.log" 2>&1 &
pid=$!
wid=
for _ in $(seq 600); do
  wid=$(xdotool search --onlyvisible --name '^Nudax editor' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || fail "nudax.exe ended at start: $(cat "$work/../walk-$$.log")"
  sleep 0.1
done
[ -n "$wid" ] || fail "the window did not appear"
until_true "the window did not take the keyboard" focused "$wid"

# Open File(s): two files typed into the chooser, in that order.
key ctrl+o
choose 'Open file\(s\)' "\"index.htm\" \"$gone\""
expect_title "$(title_of index.htm '1 of 2')"

# Type at the start of the text and save.
key ctrl+Home
type_text 'X'
key ctrl+s
printf 'X' > want; cat index.orig >> want
until_true "index.htm was not saved as typed" cmp -s index.htm want

# A click in the text follows the link at once: the text is saved, so no question comes.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --sync $((X + WIDTH / 3)) $((Y + HEIGHT / 2)) click 1
expect_title "$(title_of b.htm '1 of 1')"

# Go up one level: back at the page that holds the link, in its place in the list.
key alt+Up
expect_title "$(title_of index.htm '1 of 2')"

# Dos file(s) -> Unix file(s) on the second file, chosen in the chooser.
key ctrl+y
choose 'Convert Dos files to Unix files' "$gone"
printf 'the second file\n' > converted
until_true "$gone was not converted" cmp -s "$gone" converted
[ -e nudax.tmp ] && fail "the temporary file was left behind"

# Next file, then Delete Current File: into the Recycle Bin, and the list holds only index.htm.
key alt+Right
expect_title "$(title_of "$gone" '2 of 2')"
key ctrl+d
expect_title "$(title_of index.htm '1 of 1')"
until_true "$gone is still there" test ! -e "$gone"
until_true "$gone is not in the Recycle Bin ($trash/files)" test -f "$trash/files/$gone"
cmp -s "$trash/files/$gone" converted || fail "the Recycle Bin holds another $gone: $(od -c "$trash/files/$gone")"
cmp -s b.htm <(printf 'page b\r\n') || fail "b.htm changed although it was only read"

# Exit: the text is unchanged, so the program ends at once.
key ctrl+e
until_true "nudax.exe did not end after Exit" ended
pid=
cmp -s index.htm want || fail "index.htm changed after its save"
rm -f "$work/../walk-$$.log"
echo "wine walk: open, type, save, follow, up, convert and delete agree with the disk"

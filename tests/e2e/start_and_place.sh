#!/usr/bin/env bash
# The built program under Xvfb as a user starts it: Qt's own options taken by Qt, nothing printed
# on a normal start (no runtime folder named by the session, as under a root shell), the first
# start placed as always, and a window moved and resized comes back so at the next start. Settings
# in a folder of the test's own.
set -u
nudax=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${NUDAX_E2E_IN_X:-}" ]; then
  NUDAX_E2E_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$work/config" "$work/tmp"
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state TMPDIR=$work/tmp QT_QPA_PLATFORM=xcb
unset XDG_RUNTIME_DIR
printf 'some text\n' >"$work/a.txt"

# Starts the editor on a.txt (after Qt's own options, if given), its errors in the given file, and
# waits for its window.
start() {
  local err=$1
  shift
  "$nudax" "$@" "$work/a.txt" 2>"$work/$err" >&2 &
  pid=$!
  wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --name '^Nudax editor - ' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "the window did not appear"
  # Under load the window may be found before it is mapped and placed: wait until two readings of
  # its geometry a moment apart agree.
  local before= now=
  for _ in $(seq 50); do
    sleep 0.2
    now=$(geometry)
    [ -n "$now" ] && [ "$now" = "$before" ] && break
    before=$now
  done
}
geometry() {
  xdotool getwindowgeometry "$wid" 2>/dev/null |
    sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p;s/^ *Geometry: //p' | paste -sd' '
}
# Waits up to 5 s for the geometry to become the given one; the last reading is in $seen.
geometry_becomes() {
  for _ in $(seq 25); do
    seen=$(geometry)
    [ "$seen" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
# Exit (Ctrl+E) with the text unchanged ends the program without a question.
exit_editor() {
  # The key goes to the window; nothing holds a modifier under Xvfb, and asking the server which
  # window has the focus (--clearmodifiers) failed with BadWindow now and then under load. The window
  # is given the focus first, since a window without it may not take keys; a lost key is sent again.
  for _ in 1 2 3; do
    xdotool windowfocus "$wid" 2>/dev/null
    xdotool key --window "$wid" ctrl+e 2>/dev/null
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || { pid=; return 0; }; sleep 0.1; done
  done
  fail "the editor did not end after Exit"
}

# Qt's own options are Qt's: "Fusion" names no file.
start first.err -style Fusion
[ "$(xdotool getwindowname "$wid")" = "Nudax editor - $work/a.txt - file #1 of 1" ] ||
  fail "-style Fusion a.txt shows $(xdotool getwindowname "$wid")"
first=$(geometry)
[ -n "$first" ] || fail "no geometry"
xdotool windowmove --sync "$wid" 111 93 2>/dev/null || xdotool windowmove "$wid" 111 93
xdotool windowsize --sync "$wid" 701 457 2>/dev/null || xdotool windowsize "$wid" 701 457
moved="111,93 701x457"
geometry_becomes "$moved" || fail "the window was not moved and resized: $seen"
exit_editor
[ -s "$work/config/nudax/nudax.conf" ] || fail "no settings in the configuration folder: $(find "$work/config")"

start second.err
geometry_becomes "$moved" || fail "the second start is at $seen, the first was left at $moved"
exit_editor

# Without a setting the window starts where the first start put it.
rm -r "$work/config/nudax"
start third.err
geometry_becomes "$first" || fail "a start without a setting is at $seen, the first was at $first"
exit_editor

for err in first.err second.err third.err; do
  [ -s "$work/$err" ] && fail "the start printed: $(head -5 "$work/$err")"
done
runtime=$work/tmp/runtime-$(id -u)
[ "$(stat -c %a "$runtime" 2>/dev/null)" = 700 ] || fail "no private runtime folder $runtime"
echo "start: quiet; first start at $first; left at $moved and back there at the next start"

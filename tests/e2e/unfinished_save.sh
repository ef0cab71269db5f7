#!/usr/bin/env bash
# End to end: a save in place killed with SIGKILL in the middle of its write (by the helper that
# saves as the editor does), then the built editor started in a real X window: it asks about the
# save that did not finish, Yes shows the whole text that was being saved as changed, and Ctrl+S
# writes it over the half-written file.
set -u
nudax=$1
helper=$2
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${NUDAX_E2E_IN_X:-}" ]; then
  NUDAX_E2E_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state QT_QPA_PLATFORM=xcb
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${saver:-}" ] && kill -9 "$saver" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"
size=$((6 << 20))
head -c $((4 << 20)) /dev/zero | tr '\0' 'o' > big.txt
ln big.txt other.txt   # a file with another link is written in place
# The text the helper saves: A to Z over and over.
python3 -c "import sys; n=$size; sys.stdout.write(('ABCDEFGHIJKLMNOPQRSTUVWXYZ' * (n // 26 + 1))[:n])" > expected

mkfifo said
"$helper" "$work/big.txt" "$size" > said &
saver=$!
read -r line < said
[ "$line" = writing ] || fail "the helper did not reach the write in place: '$line'"
kill -9 "$saver"
wait "$saver" 2>/dev/null
saver=
cmp -s big.txt expected && fail "the save ended before the kill"

"$nudax" &
pid=$!
box=
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^NUDAX$' 2>/dev/null | head -1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no question about the save that did not finish"
xdotool windowactivate --sync "$box" 2>/dev/null
xdotool key --clearmodifiers Return   # Yes, the default answer
wid=
want="Nudax editor - $work/big.txt - file #1 of 1"
for _ in $(seq 100); do
  wid=$(xdotool search --name "^$want\$" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "the text that was being saved is not shown; title: $(xdotool search --name '^Nudax editor' getwindowname 2>/dev/null)"
xdotool windowactivate --sync "$wid" 2>/dev/null
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 100); do cmp -s big.txt expected && break; sleep 0.1; done
cmp -s big.txt expected || fail "Ctrl+S did not write the text that was being saved"
cmp -s other.txt expected || fail "the file's other link does not hold the saved text"
[ -z "$(ls -A state/nudax)" ] || fail "records are left: $(ls -A state/nudax)"
ls -A | grep -q nudax && fail "copies are left: $(ls -A)"
echo "ok: the save that did not finish was offered back and saved"

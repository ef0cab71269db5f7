#!/usr/bin/env bash
# The first-paint report the benchmark waits for: with NUDAX_REPORT_FIRST_PAINT=FILE the program
# appends one line "painted LENGTH" once its editor has painted the text of its command line.
set -u
nudax=$1
work=$(mktemp -d)
# The window's kept place is read from a configuration folder of this test's own.
config=$(mktemp -d)
export XDG_CONFIG_HOME=$config XDG_STATE_HOME=$config/state
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work" "$config"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'one\r\ntwo\r\n' > "$work/crlf.txt"
head -c 3000000 /dev/zero | tr '\0' 'a' > "$work/line.txt"
# name of the case | file on the command line ("" for none) | the line expected
cases=(
  "no file||painted 0"
  "a CR LF text|crlf.txt|painted 10"
  "a line of 3000000 bytes|line.txt|painted 3000000"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name file want <<<"$c"
  report="$work/report-${file:-none}"
  args=()
  [ -n "$file" ] && args=("$work/$file")
  NUDAX_REPORT_FIRST_PAINT=$report QT_QPA_PLATFORM=offscreen "$nudax" "${args[@]}" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 300); do [ -s "$report" ] && break; sleep 0.1; done
  [ -s "$report" ] || fail "$name: no report"
  # Later paints (the caret's blink) add nothing.
  sleep 1.2
  got=$(cat "$report")
  [ "$got" = "$want" ] || fail "$name: reported '$got', expected '$want'"
  kill "$pid"; wait "$pid" 2>/dev/null; pid=
done
# Without the variable nothing is written anywhere near.
QT_QPA_PLATFORM=offscreen "$nudax" "$work/crlf.txt" >/dev/null 2>&1 &
pid=$!
sleep 1
kill "$pid"; wait "$pid" 2>/dev/null; pid=
[ "$(ls "$work")" = "$(printf 'crlf.txt\nline.txt\nreport-crlf.txt\nreport-line.txt\nreport-none')" ] \
  || fail "files appeared: $(ls "$work")"
echo "first paint: reported once, with the length shown"

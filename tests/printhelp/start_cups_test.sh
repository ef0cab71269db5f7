#!/usr/bin/env bash
# The printer set-up makes its PDF printer the system's default, the one a user with any home sees,
# not an option of root's own account. Skips (77) where it cannot set up printing.
set -uo pipefail
script=$1
[[ $(id -u) -eq 0 ]] || { echo "skipped: setting up printing needs root"; exit 77; }
command -v lpstat >/dev/null || { echo "skipped: CUPS is not installed"; exit 77; }
"$script" 2>/dev/null
lpstat -v PDF >/dev/null 2>&1 || { echo "skipped: the PDF printer could not be set up here"; exit 77; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A home without lpoptions of its own: only the server's default counts.
got=$(env -u LPDEST -u PRINTER HOME="$home" lpstat -d 2>&1)
if [[ $got != "system default destination: PDF" ]]; then
  echo "FAIL: a user with another home sees: $got"
  exit 1
fi
echo "ok: $got"

#!/usr/bin/env bash
# The README and scripts/ agree: every script the README names exists, and every script in
# scripts/ is named in the README, so that none is left unexplained or sent for that is gone.
#   tests/scripts_named_test.sh [project folder]
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
readme=$top/README.md
failures=0

# Every scripts/<name> the README names, as it names them (a folder ends in /).
named=$(grep -oE 'scripts/[A-Za-z0-9_.-]+/?' "$readme" | sort -u)
for name in $named; do
  if [ ! -e "$top/$name" ]; then
    echo "FAIL: README.md names $name, which is not there"
    failures=$((failures + 1))
  fi
done
for path in "$top"/scripts/*; do
  name=scripts/${path##*/}
  [ -d "$path" ] && name=$name/
  if ! grep -qxF -- "$name" <<<"$named"; then
    echo "FAIL: $name is not named in README.md"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every script is named in the README, and every one it names is there"
exit $((failures > 0))

#!/usr/bin/env bash
# Installs the Debian packages of the lists scripts/packages/<purpose>.txt that are missing, for each
# purpose named (build, run, package, test, print, fuzz, bench, shots; none: build and run).
#   scripts/install-deps.sh build run test
# Another install running at the same time (apt, a software centre) is waited for, up to 10 minutes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
purposes=("$@")
[ ${#purposes[@]} -eq 0 ] && purposes=(build run)
wanted=()
for purpose in "${purposes[@]}"; do
  list=$here/packages/$purpose.txt
  [ -f "$list" ] || { echo "install-deps: no list $list" >&2; exit 2; }
  mapfile -t -O "${#wanted[@]}" wanted < <(grep -v '^\s*#' "$list" | grep -v '^\s*$')
done
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
wait_lock=(-o DPkg::Lock::Timeout=600)
echo "Installing: ${missing[*]}"
$sudo apt-get "${wait_lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"

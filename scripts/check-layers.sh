#!/usr/bin/env bash
# Checks the layers of the source tree: a file under src/<folder>/ includes only headers of its own
# folder and of the folders listed before it below; inside a folder cut into rooms, a file includes
# only its own room and the rooms listed before it, and no two of its units (a header with its
# source) include each other; only a qt/ subfolder includes Qt, or a header from a qt/ subfolder. Tests
# outside a qt/ folder include neither Qt nor a qt/ header.
#   scripts/check-layers.sh [project folder]     (exit 0: no file breaks the layers)
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
# The folders, ground floor first; the build reads this line for the order it links them in.
order=(base platform text model files links edit filetools dragdrop printhelp app)

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
# The rooms of a folder, ground floor first; a file directly in such a folder stands below them all.
declare -A rooms=([text]="buffer layout view qt")

# The floor of a path inside its folder of src/ ("text/layout/Cells.h" is on text's floor 2); 0 for
# a folder without rooms.
floor_of() {
  local folder=${1%%/*} rest=${1#*/} i=1 room
  [ -n "${rooms[$folder]+x}" ] || { echo 0; return; }
  for room in ${rooms[$folder]}; do
    [[ $rest == "$room"/* ]] && { echo $i; return; }
    i=$((i + 1))
  done
  echo 0
}

problems=0
report() {
  echo "$1"
  problems=$((problems + 1))
}

# Prints "line<TAB>quote<TAB>path" for every #include of a file.
includes() {
  grep -nE '^[[:space:]]*#[[:space:]]*include' "$1" |
    sed -nE 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"].*/\1\t\2\t\3/p' || true
}

is_qt_header() { [[ $1 =~ ^(Q[A-Za-z0-9_]*|Qt[A-Za-z]+/.*)$ ]]; }

check_file() {
  local file=$1 where=$2 own=$3 inqt=$4
  local n quote path
  while IFS=$'\t' read -r n quote path; do
    [ -n "${path:-}" ] || continue
    if [ "$quote" = "<" ]; then
      if is_qt_header "$path" && [ "$inqt" = no ]; then
        report "$where:$n: includes <$path>, but only a qt/ folder includes Qt"
      fi
      continue
    fi
    local folder=${path%%/*}
    if [ -z "${rank[$folder]+x}" ]; then
      # Tests and their support headers include each other by their own paths.
      [ -n "$own" ] && report "$where:$n: includes \"$path\", which names no folder of src/"
      continue
    fi
    if [[ $path == */qt/* ]] && [ "$inqt" = no ]; then
      report "$where:$n: includes \"$path\", but only a qt/ folder includes a qt/ folder's headers"
    fi
    if [ -n "$own" ] && [ "${rank[$folder]}" -gt "${rank[$own]}" ]; then
      report "$where:$n: includes \"$path\" from $folder/, which stands above $own/"
    elif [ -n "$own" ] && [ "$folder" = "$own" ] && [ "$(floor_of "$path")" -gt "$(floor_of "${where#src/}")" ]; then
      report "$where:$n: includes \"$path\" from a room of $own/ above its own (rooms: ${rooms[$own]})"
    fi
    if [ -n "$own" ] && [ "$folder" = "$own" ] && [ -n "${rooms[$own]+x}" ]; then
      printf '%s %s\n' "${where%.*}" "src/${path%.*}" >>"$uses"
    fi
  done < <(includes "$file")
}

# Which unit of a folder with rooms includes which, one pair a line, for the check of pairs that include each other.
uses=$(mktemp)
trap 'rm -f "$uses"' EXIT

while IFS= read -r -d '' file; do
  rel=${file#"$top"/}
  inside=${rel#src/}
  own=${inside%%/*}
  if [ -z "${rank[$own]+x}" ]; then
    report "$rel: src/$own/ is not one of the folders ${order[*]}"
    continue
  fi
  inqt=no
  [[ $inside == */qt/* ]] && inqt=yes
  check_file "$file" "$rel" "$own" "$inqt"
done < <(find "$top/src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# Two units that include each other: one of them has to stand on the other.
while read -r a b; do
  report "$a and $b include each other"
done < <(awk '$1 != $2 { seen[$1 " " $2] = 1 } END { for (k in seen) { split(k, p, " "); if (p[1] < p[2] && (p[2] " " p[1]) in seen) print k } }' "$uses" | sort)

# Tests outside a qt/ folder link no Qt: they include no Qt and no qt/ header.
if [ -d "$top/tests" ]; then
  while IFS= read -r -d '' file; do
    rel=${file#"$top"/}
    [[ $rel == */qt/* ]] && continue
    check_file "$file" "$rel" "" no
  done < <(find "$top/tests" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
fi

if [ "$problems" -gt 0 ]; then
  echo "$problems include(s) break the layers: ${order[*]}"
  exit 1
fi
echo "layers: every include runs down (${order[*]})"

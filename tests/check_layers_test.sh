#!/usr/bin/env bash
# The layer check on small trees: it passes a tree whose includes run down and fails each way of
# breaking the layers, naming the file and line.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that keeps the layers.
tree() {
  rm -rf "$work/p"
  mkdir -p "$work/p/src/base" "$work/p/src/edit/qt" "$work/p/src/app/qt" "$work/p/tests/edit"
  printf '#pragma once\n#include <string>\n' >"$work/p/src/base/Pos.h"
  printf '#include "base/Pos.h"\n#include "edit/Search.h"\n' >"$work/p/src/edit/Search.h"
  printf '#include <QDialog>\n#include "edit/Search.h"\n' >"$work/p/src/edit/qt/FindForm.h"
  printf '#include <QWidget>\n#include "edit/qt/FindForm.h"\n#include "base/Pos.h"\n' >"$work/p/src/app/qt/Host.cpp"
  printf '#include <gtest/gtest.h>\n#include "app/LifecycleCommands.h"\n#include "support/FakeHost.h"\n' \
    >"$work/p/tests/edit/search_test.cpp"
}

expect() {
  local want=$1 pattern=$2 what=$3 out rc
  out=$("$check" "$work/p" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: $what: refused: $out"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ $rc -eq 0 ] || ! grep -q -- "$pattern" <<<"$out"; }; then
    echo "FAIL: $what: rc $rc, output: $out"
    failures=$((failures + 1))
  fi
}

tree
expect pass "" "a tree whose includes run down"
order=$("$check" "$work/p" 2>&1 | sed -n 's/.*(\(.*\))$/\1/p')
if [ "$order" != "base platform text model files links edit filetools dragdrop printhelp app" ]; then
  echo "FAIL: the folders in another order: $order"
  failures=$((failures + 1))
fi

tree
mkdir -p "$work/p/src/text" "$work/p/src/model"
printf '#pragma once\n' >"$work/p/src/model/Messages.h"
printf '#include "base/Pos.h"\n#include "model/Messages.h"\n' >"$work/p/src/text/Editor.h"
expect fail "src/text/Editor.h:2: includes \"model/Messages.h\" from model/, which stands above text/" \
  "the text control including the program's model"

tree
mkdir -p "$work/p/src/text/buffer" "$work/p/src/text/layout" "$work/p/src/text/view"
printf '#pragma once\n#include "base/Pos.h"\n' >"$work/p/src/text/buffer/Document.h"
printf '#pragma once\n#include "text/buffer/Document.h"\n' >"$work/p/src/text/layout/Cells.h"
printf '#include "text/layout/Cells.h"\n#include "text/buffer/Document.h"\n' >"$work/p/src/text/view/TextView.cpp"
expect pass "" "rooms of the text control whose includes run down"
printf '#include "text/layout/Cells.h"\n' >>"$work/p/src/text/buffer/Document.h"
expect fail "src/text/buffer/Document.h:3: includes \"text/layout/Cells.h\" from a room of text/ above its own" \
  "the document including the layout"

tree
mkdir -p "$work/p/src/text/layout"
printf '#pragma once\n' >"$work/p/src/text/layout/WrapLayout.h" >"$work/p/src/text/layout/Rows.h"
printf '#include "text/layout/WrapLayout.h"\n#include "text/layout/Rows.h"\n' >"$work/p/src/text/layout/WrapLayout.cpp"
printf '#include "text/layout/Rows.h"\n#include "text/layout/WrapLayout.h"\n' >"$work/p/src/text/layout/Rows.cpp"
expect fail "src/text/layout/Rows and src/text/layout/WrapLayout include each other" "two units including each other"

tree
printf '#include "edit/Search.h"\n' >>"$work/p/src/base/Pos.h"
expect fail "src/base/Pos.h:3: includes \"edit/Search.h\" from edit/" "base including edit"

tree
printf '#include <QString>\n' >>"$work/p/src/edit/Search.h"
expect fail "src/edit/Search.h:3: includes <QString>" "Qt outside a qt/ folder"

tree
printf '#include "edit/qt/FindForm.h"\n' >>"$work/p/src/edit/Search.h"
expect fail "src/edit/Search.h:3: includes \"edit/qt/FindForm.h\", but only a qt/" "a qt/ header outside qt/"

tree
printf '#include "app/qt/Host.h"\n' >>"$work/p/src/edit/qt/FindForm.h"
expect fail "src/edit/qt/FindForm.h:3: includes \"app/qt/Host.h\" from app/" "a qt/ folder including a higher qt/ folder"

tree
printf '  #  include "files/Report.h"\n' >>"$work/p/src/base/Pos.h"
expect fail "src/base/Pos.h:3" "an indented include"

tree
mkdir -p "$work/p/src/widgets"
printf '\n' >"$work/p/src/widgets/W.h"
expect fail "src/widgets/ is not one of the folders" "a folder outside the order"

tree
printf '#include <QTest>\n' >>"$work/p/tests/edit/search_test.cpp"
expect fail "tests/edit/search_test.cpp:4: includes <QTest>" "Qt in a test outside qt/"

[ $failures -eq 0 ] && echo "layer check: every case as expected"
exit $((failures > 0))

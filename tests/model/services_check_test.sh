#!/usr/bin/env bash
# The host's services are checked by the compiler: a host with every service makes a context; a
# host that lacks one, and a command that asks for something the table of services does not hold,
# do not compile, each with a message that names what is missing.
#   services_check_test.sh COMPILER SOURCE_DIR
set -uo pipefail
compiler=$1
top=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect pass|fail PATTERN WHAT: compiles $work/t.cpp against the source tree.
expect() {
  local want=$1 pattern=$2 what=$3 out rc
  out=$("$compiler" -std=c++20 -fsyntax-only -I"$top/src" -I"$top/tests" "$work/t.cpp" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: $what: refused: $out" | head -20
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ $rc -eq 0 ] || ! grep -q -- "$pattern" <<<"$out"; }; then
    echo "FAIL: $what: rc $rc, output: $out" | head -20
    failures=$((failures + 1))
  fi
}

cat >"$work/t.cpp" <<'CPP'
#include "support/FakeHost.h"
void Make(nudax::test_support::FakeHost& h) {
  nudax::Context c(h);
  c.service<nudax::Clipboard>().SetClipboardText("");
}
CPP
expect pass "" "the test host, which has every service"

cat >"$work/t.cpp" <<'CPP'
#include "edit/Clipboard.h"
#include "model/Context.h"
struct OnlyTheClipboard : nudax::Host, nudax::Clipboard {};
void Make(OnlyTheClipboard& h) { nudax::Context c(h); }
CPP
expect fail "to ‘nudax::Clock\*’\|to 'nudax::Clock\*'" "a host without the clock"

cat >"$work/t.cpp" <<'CPP'
#include "model/Context.h"
void Ask(nudax::Context& c) { c.service<nudax::Labels>(); }
CPP
expect fail "not a service of the host" "asking for what is no service"

[ $failures -eq 0 ] && echo "services: a missing service does not compile"
exit $((failures > 0))

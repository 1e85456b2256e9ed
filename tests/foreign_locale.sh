#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's windows under a German locale speak whole English: the window
# tests, which compare every message the windows show (system errors from the
# score file among them), run again with LC_ALL=de_DE.UTF-8. The locale is
# built into this test's own folder (LOCPATH), so the machine's locales stay
# as they are; the locale must really word system errors in German, or the
# test would prove nothing.
#   foreign_locale.sh TEST_PROGRAM...
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8" 2> "$work/localedef.log" ||
  { cat "$work/localedef.log"; echo "FAIL: no de_DE.UTF-8 locale (the locales package)"; exit 1; }
export LOCPATH=$work LC_ALL=de_DE.UTF-8 LANGUAGE=de

german=$(cat "$work/missing" 2>&1 || true)
[[ $german == *"Datei oder Verzeichnis nicht gefunden"* ]] ||
  { echo "FAIL: the locale words a missing file as '$german', not in German"; exit 1; }

passed=0
failed=0
for program in "$@"; do
  if QT_QPA_PLATFORM=offscreen "$program" > "$work/out.log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "--- ${program##*/} under $LC_ALL:"
    cat "$work/out.log"
  fi
done
echo "$passed passed, $failed failed"
((failed == 0))

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page's HTML, style and script take the game's places, colours, cue
# files and picture names from the C++ tables (src/web/pagefacts.cpp writes
# them into the page): none of them may be typed into those files again.
#   page_facts_once.sh PAGEFACTS
set -euo pipefail
facts=$("$1")
cd "$(dirname "$0")/../src/web"
files=(index.html page.css page.js pagefetch.js pageapp.css pageapp.js manifest.webmanifest service-worker.js)

failed=0
forbid() {  # forbid WHAT PATTERN: a fixed string that must appear in none of the files
  if grep -nF -- "$2" "${files[@]}"; then
    echo "FAIL: $1 typed again: $2"
    failed=$((failed + 1))
  fi
}

while read -r colour; do forbid "a colour" "$colour"; done \
  < <(grep -o '"colours":\[[^]]*\]' <<< "$facts" | grep -oiE '#[0-9a-f]{6}')
while read -r cue; do forbid "a cue file" "\"$cue\""; done \
  < <(grep -o '"cues":\[[^]]*\]' <<< "$facts" | grep -oE '[a-z]+\.wav')
while read -r picture; do forbid "a picture name" "\"$picture\""; done \
  < <(grep -o '"pictures":\[[^]]*\]' <<< "$facts" | grep -oE '"[a-z0-9_]+"' | tr -d '"')
forbid "a place in twips" "data-twips"
if grep -nE '/ *15\b' "${files[@]}"; then
  echo "FAIL: the twips rule typed again"
  failed=$((failed + 1))
fi

if ((failed)); then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"

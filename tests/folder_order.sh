#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The folders of src/ depend one way: each includes only itself and the folders
# after it in this order, and the rules and the score file include no Qt.
set -euo pipefail
cd "$(dirname "$0")/../src"

order=(windows game scores platform common)
failed=0
for ((i = 0; i < ${#order[@]}; i++)); do
  folder=${order[i]}
  allowed=("${order[@]:i}")
  pattern="^($(IFS='|'; echo "${allowed[*]}"))/"
  while IFS= read -r line; do
    included=${line#*\"}
    included=${included%%\"*}
    if [[ ! "$included" =~ $pattern ]]; then
      echo "FAIL: $folder includes $included (${line%%:*})"
      failed=$((failed + 1))
    fi
  done < <(grep -Hn '^#include "' "$folder"/* || true)
done

# No widget header where the game's rules and its score file live.
for file in game/* common/* scores/scorefile.* scores/codepage.* platform/services.h platform/cues.h platform/storetexts.* platform/wavfile.*; do
  if grep -Hn '^#include <Q' "$file"; then
    echo "FAIL: $file includes Qt"
    failed=$((failed + 1))
  fi
done

if ((failed)); then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"

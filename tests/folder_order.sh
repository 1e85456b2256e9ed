#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The folders of src/ depend one way: each edition (desktop, web) includes the
# core and itself, never the other edition; each folder of the core includes
# only itself and the folders after it in the core's order; and no Qt, SDL or
# Emscripten header is included anywhere in the core.
set -euo pipefail
cd "$(dirname "$0")/../src"

core=(game scores services common)
failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# check_includes FOLDER ALLOWED...: every quoted include of FOLDER's files
# names a file in one of the allowed folders.
check_includes() {
  local folder=$1
  shift
  local pattern="^($(IFS='|'; echo "$*"))/"
  while IFS= read -r line; do
    local included=${line#*\"}
    included=${included%%\"*}
    [[ "$included" =~ $pattern ]] || fail "$folder includes $included (${line%%:*})"
  done < <(grep -Hn '^#include "' "$folder"/* || true)
}

for ((i = 0; i < ${#core[@]}; i++)); do
  check_includes "${core[i]}" "${core[@]:i}"
done
check_includes desktop desktop "${core[@]}"
check_includes web web "${core[@]}"

# Every folder of src/ is the core's or an edition's.
for folder in */; do
  case ${folder%/} in
    game | scores | services | common | desktop | web) ;;
    *) fail "src/$folder is neither the core nor an edition" ;;
  esac
done

# No toolkit, sound library or Emscripten below the two editions.
while IFS= read -r line; do
  fail "the core includes a platform header: $line"
done < <(grep -rHnE '^#include <(Q|SDL|emscripten)' "${core[@]}" || true)

if ((failed)); then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"

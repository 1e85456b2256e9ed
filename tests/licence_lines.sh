#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file the project tracks says its licence in its first lines,
# so a file copied out of the tree still carries it.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
while IFS= read -r file; do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "FAIL: $file has no SPDX licence line"
    failed=$((failed + 1))
  fi
done < <(git ls-files -- '*.cpp' '*.h' '*.js' '*.sh' '*.py' '*CMakeLists.txt' 'scripts/*' '.ci/*' |
         grep -v '/node_modules/')

if ((failed)); then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"

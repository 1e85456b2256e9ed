#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No tracked file keeps the markers of a merge conflict. The benchmarks are
# not configured by the test build, so a marker left there would otherwise
# go unseen until someone asks for the figures.
set -euo pipefail
cd "$(dirname "$0")/.."

if git grep -n -I -E '^(<<<<<<<|>>>>>>>)( |$)'; then
  echo "FAIL: the lines above are left over from a merge"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"

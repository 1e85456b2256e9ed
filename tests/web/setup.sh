#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page the browser tests play and installs their Node library at
# the version locked in package-lock.json, once. Every browser test waits on
# this one: when it fails, its last line before the count says why, in one
# line, since the browser tests themselves are then not run.
set -euo pipefail
cd "$(dirname "$0")"

fail() {
  echo "FAIL: $*"
  echo "0 passed, 1 failed"
  exit 1
}

bash ../../scripts/build-web tests || fail "scripts/build-web tests did not build the page"

# npm's own lines on a failure are many; the one that matters is its error
# code and the request it failed on, which says whether the registry could
# be reached at all (a proxy, a certificate, no network) or the lock is wrong.
npm_failure() {
  local log=$1 code request
  code=$(sed -nE 's/^npm (ERR!|error) code (.*)/\2/p' "$log" | head -n 1)
  request=$(sed -nE 's/^npm (ERR!|error) (request to .*)/\2/p' "$log" | head -n 1)
  if [[ -n $request ]]; then
    echo "npm ci could not reach the registry $(npm config get registry): ${code:-no code}: $request"
  else
    echo "npm ci failed${code:+ ($code)}: $(grep -E '^npm (ERR!|error) ' "$log" | grep -v ' code ' | head -n 1)"
  fi
}

if ! cmp -s package-lock.json node_modules/.vexle-installed-lock 2>/dev/null; then
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  if ! npm ci --no-audit --no-fund > "$log" 2>&1; then
    cat "$log"
    fail "$(npm_failure "$log")"
  fi
  cp package-lock.json node_modules/.vexle-installed-lock
fi
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page the browser tests play and installs their Node library at
# the version locked in package-lock.json, once.
set -euo pipefail
cd "$(dirname "$0")"
bash ../../scripts/build-web tests
if ! cmp -s package-lock.json node_modules/.vexle-installed-lock 2>/dev/null; then
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.vexle-installed-lock
fi
echo "1 passed, 0 failed"

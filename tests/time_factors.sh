#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The three readers of the suite's time factor (the C++ tests, the shell
# scripts and the browser tests' harness) stretch by the same factor at the
# same load: a table of factors and loads, each load put in place of the
# machine's own /proc/loadavg in a mount namespace of the test's own. And
# CTest gives every browser test the factor.
#   time_factors.sh TIME_FACTOR_PRINT HARNESS_JS CTEST BUILD_DIR
set -euo pipefail

printer=${1:?the time_factor_print program}
harness=${2:?the browser tests harness.js}
ctest=${3:?the ctest program}
build=${4:?the build folder}
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z ${VEXLE_OWN_LOAD:-} ]]; then
  scratch=$(mktemp -d)
  status=0
  VEXLE_OWN_LOAD=$scratch/loadavg unshare --mount --propagation private bash "$0" "$@" || status=$?
  rm -rf "$scratch"
  exit "$status"
fi
source "$here/time_factor.sh"
echo "0.00 0.00 0.00 1/1 1" > "$VEXLE_OWN_LOAD"
mount --bind "$VEXLE_OWN_LOAD" /proc/loadavg ||
  { echo "FAIL: no load of the test's own"; echo "0 passed, 1 failed"; exit 1; }

# The harness's patience in multiples of 30 s; its browser library is not
# needed to compute it, and may not be installed yet.
harness_factor() {
  node -e '
    const Module = require("node:module");
    const load = Module._load;
    Module._load = function (request, ...rest) {
      return request === "puppeteer-core" ? {} : load.call(this, request, ...rest);
    };
    console.log(require(process.argv[1]).patience / 30000);' "$harness"
}

cores=$(nproc)
passed=0
failed=0
# factor set (- for none), load per core, the factor expected
while read -r set per_core expected; do
  awk -v l="$per_core" -v c="$cores" 'BEGIN { printf "%.2f %.2f %.2f 1/1 1\n", l * c, l * c, l * c }' \
    > "$VEXLE_OWN_LOAD"
  if [[ $set == - ]]; then unset VEXLE_TEST_TIME_FACTOR; else export VEXLE_TEST_TIME_FACTOR=$set; fi
  said="C++ $("$printer"), shell $(suite_time_factor), harness $(harness_factor)"
  if [[ $said == "C++ $expected, shell $expected, harness $expected" ]]; then
    passed=$((passed + 1))
  else
    echo "FAIL: factor $set at $per_core per core: $said, not $expected"
    failed=$((failed + 1))
  fi
done <<'CASES'
- 0.1 1
- 3 3
2 0.3 2
2 1.4 2
2 2.6 6
4 5 20
7 100 140
250 1 100
abc 2 2
CASES

unstretched=$("$ctest" --test-dir "$build" --show-only=json-v1 -L '^web$' | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    environment = [p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"]
    if not any(v.startswith("VEXLE_TEST_TIME_FACTOR=") for v in sum(environment, [])):
        print(test["name"])')
if [[ -z $unstretched ]]; then
  passed=$((passed + 1))
else
  echo "FAIL: browser tests without the suite's time factor:" $unstretched
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
((failed == 0))

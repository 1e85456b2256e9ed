#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The three readers of the suite's time factor (the C++ tests, the shell
# scripts and the browser tests' harness) stretch by the same factor at the
# same load: a table of factors and loads, each load put in place of the
# machine's own /proc/loadavg in a mount namespace of the test's own. CTest
# gives every browser test the factor, and every test's own limit
# (within_limit.sh) stretches by it while the test runs.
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
    console.log(require(require("node:path").resolve(process.argv[1])).patience / 30000);' "$harness"
}

cores=$(nproc)
passed=0
failed=0
# The line of /proc/loadavg for a load of PER_CORE per core.
load_line() {
  awk -v l="$1" -v c="$cores" 'BEGIN { printf "%.2f %.2f %.2f 1/1 1\n", l * c, l * c, l * c }'
}
# The load average from now on.
set_load() { load_line "$1" > "$VEXLE_OWN_LOAD"; }

# check WHAT EXPECTED ACTUAL
check() {
  if [[ $2 == "$3" ]]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $1: $3, not $2"
    failed=$((failed + 1))
  fi
}

# factor set (- for none), load per core, the factor expected
while read -r set per_core expected; do
  set_load "$per_core"
  if [[ $set == - ]]; then unset VEXLE_TEST_TIME_FACTOR; else export VEXLE_TEST_TIME_FACTOR=$set; fi
  check "factor $set at $per_core per core" "C++ $expected, shell $expected, harness $expected" \
    "C++ $("$printer"), shell $(suite_time_factor), harness $(harness_factor)"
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

limited() { bash "$here/within_limit.sh" "$@" 2>&1; echo "status $?"; }

# A test's limit: its status passed on; a test past its limit ended with all
# it started; the limit stretched by a load that rises while it runs; and a
# Qt test's limit per function stretched by the load.
export VEXLE_TEST_TIME_FACTOR=1
set_load 0.1
check "a test that ends in time" "status 3" "$(limited 5 bash -c 'exit 3')"
marker=$(mktemp -u)
said=$(limited 1 bash -c "sleep 60 & echo \$! > $marker; wait")
check "a test past its limit" "FAIL: still running after 1 s (1 s times the time factor, 1): ended
status 1" "$said"
# Gone, or a zombie its new parent has yet to reap.
ended() {
  [[ ! -e /proc/$1 ]] || [[ $(awk '{ print $3 }' "/proc/$1/stat" 2> /dev/null) == Z ]]
}
started=$(cat "$marker")
for _ in $(seq 100); do ended "$started" && break; sleep 0.1; done
check "what it started" "ended" "$(ended "$started" && echo ended || echo running)"
rm -f "$marker"
# The test itself makes the machine busy once it runs.
check "a test the load gives longer" "status 0" \
  "$(limited 3 bash -c "echo '$(load_line 3)' > '$VEXLE_OWN_LOAD'; sleep 5")"
check "a Qt test's limit per function" "3000
status 0" "$(QTEST_FUNCTION_TIMEOUT=1000 limited 5 bash -c 'echo $QTEST_FUNCTION_TIMEOUT')"

unstretched=$("$ctest" --test-dir "$build" --show-only=json-v1 -L '^web$' | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    environment = [p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"]
    if not any(v.startswith("VEXLE_TEST_TIME_FACTOR=") for v in sum(environment, [])):
        print(test["name"])')
check "browser tests without the suite's time factor" "" "$unstretched"
echo "$passed passed, $failed failed"
((failed == 0))

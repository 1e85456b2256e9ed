#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test within its limit: SECONDS stretched by the suite's time factor
# (tests/time_factor.sh), as every wait inside the test is. The load is read
# again while the test runs, so a machine that grows busier gives the test
# longer, never less. A Qt test's limit per test function
# (QTEST_FUNCTION_TIMEOUT) stretches by the load too. CTest's own TIMEOUT is
# set far beyond, a backstop only: it is fixed when the build is configured.
#   within_limit.sh SECONDS COMMAND [ARGUMENTS...]
set -uo pipefail
source "$(dirname "$0")/time_factor.sh"

seconds=${1:?the test limit in seconds, before stretching}
shift
factor=$(set_time_factor)
busiest=$(machine_busyness)
if [[ ${QTEST_FUNCTION_TIMEOUT:-} =~ ^[0-9]+$ ]]; then
  export QTEST_FUNCTION_TIMEOUT=$((QTEST_FUNCTION_TIMEOUT * busiest))
fi
over=$(mktemp)
trap 'rm -f "$over"' EXIT

# A session of its own: the test and everything it starts end together.
setsid "$@" 0<&0 &
test_pid=$!
trap 'kill -TERM -- "-$test_pid" 2>/dev/null' INT TERM HUP

watch() {
  local start=$SECONDS busy limit
  while sleep 1; do
    busy=$(machine_busyness)
    ((busy > busiest)) && busiest=$busy
    limit=$((seconds * factor * busiest))
    if ((SECONDS - start >= limit)); then
      echo "$limit $((factor * busiest))" > "$over"
      kill -TERM -- "-$test_pid"
      sleep 10
      kill -KILL -- "-$test_pid"
      return
    fi
  done
}
watch > /dev/null 2>&1 &
watcher=$!

status=0
while kill -0 "$test_pid" 2> /dev/null; do
  wait "$test_pid"
  status=$?
done
kill "$watcher" 2> /dev/null
wait "$watcher" 2> /dev/null
if [[ -s $over ]]; then
  read -r limit stretched < "$over"
  echo "FAIL: still running after ${limit} s (${seconds} s times the time factor, ${stretched}): ended" >&2
  exit 1
fi
exit "$status"

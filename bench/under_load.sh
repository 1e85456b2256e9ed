#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A build's CTest suite run again and again while stress-ng keeps twice the
# machine's cores busy beside it: each run's result, time and the load average
# at its end, then how many runs passed. No test may fail for the load.
#   bench/under_load.sh BUILD_DIR RUNS [CTEST OPTIONS...]
# STRESS_CPUS sets how many stress-ng workers run (0: none, when a second
# suite run beside this one is the load).
# Needs stress-ng (bash scripts/install-deps test).
set -euo pipefail
build=${1:?the build folder}
runs=${2:?how many runs}
shift 2

stress_cpus=${STRESS_CPUS:-$(($(nproc) * 2))}
if ((stress_cpus > 0)); then
  stress-ng --cpu "$stress_cpus" --quiet &
  stress=$!
  trap 'kill "$stress" 2> /dev/null || true' EXIT
  sleep 10  # the load average climbs first
fi

log=$(mktemp)
passes=0
for ((run = 1; run <= runs; run++)); do
  start=$SECONDS
  if ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" > "$log" 2>&1; then
    passes=$((passes + 1))
    result=passed
  else
    result="FAILED: $(grep -E '^\s+[0-9]+ - ' "$log" | sed 's/^ *//' | tr '\n' ' ')"
  fi
  echo "run $run: $result in $((SECONDS - start)) s, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if [[ $result != passed ]]; then
    cp "$log" "$build/under_load_run$run.log"
    echo "   its output: $build/under_load_run$run.log"
  fi
done
rm -f "$log"
echo "$passes of $runs runs passed"
((passes == runs))

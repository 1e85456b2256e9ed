# SPDX-License-Identifier: MIT
# The suite's time factor for the shell scripts, the same as tests/time_factor.h
# and the browser tests' harness compute: VEXLE_TEST_TIME_FACTOR (set by CTest,
# higher in the sanitizer build; 1 to 100) times the load average per core,
# rounded, when that is above one (at most 20). Sourced, not run.

# The factor the suite was configured with, 1 to 100.
set_time_factor() {
  local set=${VEXLE_TEST_TIME_FACTOR:-1}
  if [[ ! $set =~ ^[1-9][0-9]{0,5}$ ]]; then
    set=1
  elif ((set > 100)); then
    set=100
  fi
  echo "$set"
}

# How many times over the machine's cores are asked for, 1 to 20.
machine_busyness() {
  awk -v cores="$(nproc)" '{ b = int($1 / cores + 0.5); print (b < 1 ? 1 : (b > 20 ? 20 : b)) }' /proc/loadavg
}

suite_time_factor() { echo $(($(set_time_factor) * $(machine_busyness))); }

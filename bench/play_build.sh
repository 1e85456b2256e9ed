#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The play command's build against the test command's, in one run, each from
# an empty build folder: targets built and seconds taken. Installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build NAME "CONFIGURE OPTIONS" "BUILD OPTIONS": prints targets and seconds.
build() {
  local name=$1 start=$SECONDS
  # shellcheck disable=SC2086 # the options are words
  cmake -S . -B "$work/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo $2 > /dev/null
  # shellcheck disable=SC2086
  cmake --build "$work/$name" -j "$(nproc)" $3 > "$work/$name.log"
  seconds=$((SECONDS - start))
  echo "$name: $(grep -c 'Built target' "$work/$name.log") targets in $seconds s"
}

build play "" "--target vexle cues"
play=$seconds
build test "-DBUILD_TESTING=ON -DVEXLE_BENCHMARKS=ON -DVEXLE_WERROR=ON" ""
awk -v p="$play" -v t="$seconds" 'BEGIN { printf "play/test time: %.2f\n", p / t }'

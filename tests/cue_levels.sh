#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cues' loudness as sox reads the WAV files: the mean power of each cue's
# loudest 50 ms in dBFS (a full-scale square wave is 0), and its peak. The
# leader's burst and the last miss are the loudest, a hit clearly above the
# ordinary miss, which is the softest; nothing clips.
set -euo pipefail
: "${PLAY_DIR:?the play folder with the sound cues}"

# The loudest 50 ms of a cue, sliding one sample at a time, and its peak, both in dBFS.
measure() {
  local rate
  rate=$(sox --i -r "$1")
  sox "$1" -t dat - | awk -v window="$((rate / 20))" '
    /^;/ { next }
    { at = n++ % window; sum += $2 * $2 - square[at]; square[at] = $2 * $2
      if (n >= window && sum > loudest) loudest = sum
      if ($2 > peak) peak = $2; if (-$2 > peak) peak = -$2 }
    END { printf "%.2f %.2f\n", 10 * log(loudest / window) / log(10), 20 * log(peak) / log(10) }'
}

declare -A expected=([machgun.wav]=-9 [rarn.wav]=-9 [stehit.wav]=-12 [shoo.wav]=-17)
declare -A level
passed=0
failed=0
check() {
  if awk "BEGIN { exit !($2) }"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $1" >&2
  fi
}

for cue in machgun.wav rarn.wav stehit.wav shoo.wav; do
  read -r loudest peak < <(measure "$PLAY_DIR/$cue")
  level[$cue]=$loudest
  echo "$cue: loudest 50 ms $loudest dBFS, peak $peak dBFS"
  check "$cue at $loudest dBFS, not ${expected[$cue]}" "$loudest - (${expected[$cue]}) < 0.5 && (${expected[$cue]}) - $loudest < 0.5"
  check "$cue peaks at $peak dBFS" "$peak < -0.1"
done
check "the leader's burst and the last miss are not the loudest" \
  "${level[machgun.wav]} >= ${level[stehit.wav]} + 2 && ${level[rarn.wav]} >= ${level[stehit.wav]} + 2"
check "a hit is not clearly above a miss" "${level[stehit.wav]} >= ${level[shoo.wav]} + 3"

echo "$passed passed, $failed failed"
((failed == 0))

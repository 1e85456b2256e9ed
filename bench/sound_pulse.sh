#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shot to first audible sample through a PulseAudio server of this script's
# own (its own runtime folder, a null sink, its monitor recorded by parec), as
# the game plays its cues: twenty shots within a game, then shots that each
# come after the silence that closes the device within a game.
# Usage, from the source folder once `bash scripts/build` has run: bench/sound_pulse.sh
set -eu  # no pipefail: parec ends on a broken pipe when the figures are done
build=$(realpath "${1:-build}")
work=$(mktemp -d)
server=""
finish() {
  [[ -n "$server" ]] && kill "$server" 2> /dev/null || true
  rm -rf "$work"
}
trap finish EXIT

export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" PULSE_CLIENTCONFIG="$work/client.conf"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME"
echo "autospawn = no" > "$PULSE_CLIENTCONFIG"
pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix \
  -L "module-null-sink sink_name=t" 2> "$work/pulse.log" &
server=$!
timeout 10 bash -c 'until pactl list short sinks 2>/dev/null | grep -qP "^\d+\tt\t"; do sleep 0.05; done'

cd "$work"
for mode in "" --after-silence; do
  [[ -z "$mode" ]] && echo "through PulseAudio, shots within a game:" ||
    echo "through PulseAudio, each shot after 5.5 s of silence, the device closed:"
  parec --raw --latency-msec=2 -d t.monitor 2> /dev/null |
    "$build/bench/sound_latency" --pulse $mode "$build/play/stehit.wav"
done

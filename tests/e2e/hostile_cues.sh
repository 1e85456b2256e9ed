#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cue files no game should play, and a sound system that never answers: the
# game plays on, its memory stays put, and Quit still ends it at once.
#   hostile_cues.sh files   a whole game whose four cues are a crafted 8-bit
#                           WAV at 1 Hz, a MIDI file, IMA ADPCM at 1 Hz and an
#                           MP3, each named as a cue; one line about each
#   hostile_cues.sh stuck   the sound device's open never returns (SDL's disk
#                           driver writing into a FIFO nobody reads)
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/sound.sh"

: "${WAVCASES:?the path of wavcases_write}"
mode=${1:?files or stuck}
# In the sanitizer build the leak check at exit takes longer than the game's
# own end: it is left to the tests of the reader and the sound thread
# (test_wavfile, test_sound), so that Quit is timed as the player sees it.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
  export ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0
fi

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }

# Clicks Quit and times it until the game has gone, cleanly. Quit within a
# second: three times that, times the suite's time factor, as the suite runs
# two tests at once on a busy machine; the figure is printed.
quit_within_a_second() {
  local start end ms status=0
  start=$(date +%s%N)
  click_twips 400 5520
  wait_for $((10 * time_factor)) "the game is still running 10 s after Quit" game_has_ended
  end=$(date +%s%N)
  wait "$game_pid" || status=$?
  game_pid=""
  ((status == 0)) || fail "the game exited with $status"
  ms=$(((end - start) / 1000000))
  echo "Quit to the end of the game: $ms ms" >&2
  ((ms <= 3000 * time_factor)) || fail "Quit took $ms ms"
}

sound_thread_waits_on_fifo() {
  local task
  for task in /proc/"$game_pid"/task/*; do
    [[ $(cat "$task/comm" 2>/dev/null) == vexle-sound ]] || continue
    grep -q fifo "$task/wchan" 2>/dev/null && return 0
    # Without wchan: the thread sleeps in openat (syscall 257) for good.
    [[ $(cut -d' ' -f1 "$task/syscall" 2>/dev/null) == 257 ]] && return 0
  done
  return 1
}

hostile_files() {
  mkdir -p "$work/cases" "$work/cues"
  "$WAVCASES" "$work/cases"
  cp "$work/cases/pcm8-1hz.wav" "$work/cues/stehit.wav"
  cp "$work/cases/midi-named-wav.wav" "$work/cues/shoo.wav"
  cp "$work/cases/ima-adpcm-1hz.wav" "$work/cues/rarn.wav"
  cp "$work/cases/mp3-named-wav.wav" "$work/cues/machgun.wav"
  PLAY_DIR=$work/cues
  # A sound device that always opens: SDL's disk driver, writing into a plain
  # file. Into /dev/null it opens under SDL 2.26 but not under 2.32 ("not a
  # regular file or pipe"), and the game reads its cues only once a device is
  # open: without one it is silent for that reason, and says nothing.
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/device.raw
  start_game
  wait_for_library libSDL2_mixer
  local before grown cue
  before=$(resident_kib)
  press_play
  miss_out_and_enter_name "Hostile"
  wait_for 10 "the name prompt did not close" window_gone "High Vexle score"
  wait_for 10 "the score was not stored" grep -q "Hostile" "$work/play/vexle.dat"
  grown=$(($(resident_kib) - before))
  echo "memory grown over the game: $grown KiB" >&2
  ((grown < 64 * 1024)) || fail "the game grew by $grown KiB"
  wait_for 10 "the sound device never opened (SDL's disk driver wrote nothing)" test -s "$work/device.raw"
  for cue in stehit shoo rarn machgun; do
    [[ $(grep -c "^vexle: $cue.wav is silent: " "$work/game.log") == 1 ]] ||
      fail "not one line about $cue.wav"
  done
  grep -q "^vexle: shoo.wav is silent: it is a MIDI file" "$work/game.log" || fail "the MIDI file was not named"
  quit_within_a_second
}

stuck_device() {
  mkfifo "$work/nobody-reads"
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/nobody-reads
  start_game
  wait_for_library libSDL2_mixer
  click_twips 3220 5520  # Play: the sound thread opens the device, and hangs
  wait_for 10 "the sound thread never waited on the FIFO" sound_thread_waits_on_fifo
  click_twips 3000 5200  # a miss, its cue queued behind the open
  quit_within_a_second
}

start_screen
case $mode in
  files) hostile_files ;;
  stuck) stuck_device ;;
  *) fail "no such mode: $mode" ;;
esac
echo "1 passed, 0 failed"

# SPDX-License-Identifier: MIT
# Shared steps of the figure scripts: a virtual screen and a fresh play
# folder. Sourced, not run; the script sets work (its scratch folder) and,
# for the play folder, build, and ends xvfb_pid on its way out.

# start_xvfb WIDTHxHEIGHT [Xvfb option...]
# Starts Xvfb on a display it picks itself, waits until it is up, exports
# DISPLAY and sets xvfb_pid. Its messages go to $work/xvfb.log.
start_xvfb() {
  local size=$1
  shift
  rm -f "$work/display"
  Xvfb -displayfd 3 "$@" -screen 0 "${size}x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  timeout 10 bash -c 'until [[ -s $0 ]]; do sleep 0.05; done' "$work/display" ||
    { echo "${0##*/}: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}

# A fresh working folder holding the sound cues, as the game expects.
fresh_play_folder() {
  local folder
  folder=$(mktemp -d "$work/play.XXXX")
  cp "$build"/play/*.wav "$folder/"
  echo "$folder"
}

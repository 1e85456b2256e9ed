# SPDX-License-Identifier: MIT
# A virtual X screen of the test's own. Sourced, not run.
# Its display number is drawn from 1000 to 9999: desktops, display managers
# and remote sessions count theirs up from 0 (or 10), so a test's screen never
# takes the number of another X server on the machine, and an X server that
# starts meanwhile finds its own number free. A number another test holds is
# refused by Xvfb, and the next one drawn.

# start_xvfb FOLDER SECONDS XVFB_OPTIONS...: starts Xvfb with the options,
# its messages in FOLDER/xvfb.log, waits up to SECONDS for it, and sets
# xvfb_pid and DISPLAY. Fails when no screen started.
start_xvfb() {
  local folder=$1 seconds=$2 number deadline
  shift 2
  for _ in $(seq 20); do
    number=$((1000 + RANDOM % 9000))
    [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] && continue
    : > "$folder/display"  # emptied here, before Xvfb may write it
    Xvfb ":$number" -displayfd 3 "$@" 3> "$folder/display" 2> "$folder/xvfb.log" &
    xvfb_pid=$!
    deadline=$((SECONDS + seconds))
    until [[ -s "$folder/display" ]] || ! kill -0 "$xvfb_pid" 2> /dev/null || ((SECONDS > deadline)); do
      sleep 0.05
    done
    if [[ -s "$folder/display" ]]; then
      export DISPLAY=":$(cat "$folder/display")"
      return 0
    fi
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
    xvfb_pid=""
    ((SECONDS <= deadline)) || return 1  # too slow, not a number taken
  done
  return 1
}

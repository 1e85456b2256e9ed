#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package installed on this machine, end to end: the game started the way a
# menu starts it (the Exec line of its entry, from /, with a fresh empty HOME)
# on a virtual screen, a whole game played with real input to a stored score,
# a second start that shows it in the top ten, and a start with an absolute
# XDG_DATA_HOME. The package is removed at the end, whatever happened.
# All of it happens in a private copy of the system: the machine's packages,
# its package database and its other folders never see the package.
#   installed_game.sh OUT      (the folder package_builds.sh packed into)
set -euo pipefail

out=${1:?the folder package_builds.sh packed into}

# In a mount namespace of this test's own, /usr, /etc and /var are overlays
# whose changes land in a scratch folder and vanish with the test; everything
# else (this checkout, /tmp, the X sockets) is the machine's own.
# The namespace's mounts are made private, so that none of them shows in the
# machine's own: that takes / being a mount point, which it is not in a plain
# chroot. Without it the test cannot run safely, and says what it needs.
if [[ -z ${VEXLE_PRIVATE_SYSTEM:-} ]]; then
  if ! why=$(unshare --mount --propagation private true 2>&1); then
    echo "SKIP: the package is installed only in a mount namespace of this test's own, whose"
    echo "mounts are private; this machine cannot make one (${why:-unshare failed})."
    echo "It needs root, and / a mount point: in a chroot, bind-mount its folder on itself"
    echo "first (mount --bind DIR DIR), as scripts/fresh-check does."
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
  fi
  scratch=$(mktemp -d)
  status=0
  VEXLE_PRIVATE_SYSTEM=$scratch unshare --mount --propagation private bash "$0" "$@" || status=$?
  rm -rf "$scratch"
  exit "$status"
fi
for dir in usr etc var; do
  mkdir "$VEXLE_PRIVATE_SYSTEM/$dir" "$VEXLE_PRIVATE_SYSTEM/$dir.work"
  mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$VEXLE_PRIVATE_SYSTEM/$dir,workdir=$VEXLE_PRIVATE_SYSTEM/$dir.work" "/$dir" ||
    { echo "FAIL: no private copy of /$dir for the package"; echo "0 passed, 1 failed"; exit 1; }
done
deb=$(ls "$out"/vexle_*.deb)
apt_options=(-y -qq -o DPkg::Lock::Timeout=300)

export VEXLE=/usr/games/vexle PLAY_DIR=/usr/share/games/vexle
source "${XSESSION:?the shared steps of the end-to-end tests}"

remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get remove "${apt_options[@]}" vexle > "$work/remove.log" 2>&1 ||
    { echo "removing the package failed:" >&2; cat "$work/remove.log" >&2; }
}
trap 'finish_game; remove_package; finish' EXIT

finish_game() {
  if [[ -n $game_pid ]]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
}

DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" --no-install-recommends "$deb" \
  > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "the package did not install"; }

entry=/usr/share/applications/io.github.vexle.Vexle.desktop
read -ra exec_line <<< "$(sed -n 's/^Exec=//p' "$entry")"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
home=$work/home
runtime=$work/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"

start_screen

# Starts the game as the menu would, from /, with nothing of this shell's
# environment but the screen; XDG_DATA_HOME as given, or unset when empty.
start_from_menu() {
  local xdg=$1
  (cd / && exec env -i HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin \
    QT_QPA_PLATFORM=xcb ${xdg:+XDG_DATA_HOME="$xdg"} "${exec_line[@]}") > "$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout "$(limit 30)" xdotool search --sync --onlyvisible --name '^Vexle - Shoot the Villians$' | head -n 1) ||
    fail "no main window from the menu entry"
  [[ -n $window ]] || fail "no main window from the menu entry"
  wait_for 10 "the main window was never drawn" field_is_green
}

# The game runs in the play folder, which holds the installed cues.
check_play_folder() {
  local play=$1 cue
  [[ $(readlink "/proc/$game_pid/exe") == /usr/libexec/vexle/vexle ]] ||
    fail "the menu started $(readlink "/proc/$game_pid/exe")"
  [[ $(readlink "/proc/$game_pid/cwd") == "$play" ]] ||
    fail "the game runs in $(readlink "/proc/$game_pid/cwd"), not $play"
  for cue in stehit.wav shoo.wav rarn.wav machgun.wav; do
    [[ $(readlink -f "$play/$cue") == "/usr/share/games/vexle/$cue" ]] || fail "$play/$cue is not the installed cue"
  done
}

quit_game() {
  click_twips 427 5527  # Quit
  timeout "$(limit 10)" tail --pid="$game_pid" -f /dev/null || fail "Quit did not end the game"
  wait "$game_pid" || true
  game_pid=""
}

# The share of non-green pixels inside the player cell of a row of the top ten
# on a screenshot, away from the cell's border.
player_cell_ink() {
  local shot=$1 row=$2
  /usr/bin/convert "$shot" -crop "109x13+$((X + 213))+$((Y + 39 + 24 * row))" +repage \
    -fill black -opaque 'rgb(0,192,0)' -fill white +opaque black -format '%[fx:mean]' info:
}

# Opens the top ten and prints the ink in its first player cell, once the
# heading above it is drawn.
first_player_cell_ink() {
  local table shot=$work/table.png
  click_twips 4687 5527  # Top Ten games
  table=$(timeout "$(limit 10)" xdotool search --sync --onlyvisible --name '^Vexle top 10 games$' | head -n 1) ||
    fail "no top-ten window"
  eval "$(xdotool getwindowgeometry --shell "$table" | grep -E '^(X|Y)=')"
  wait_for 10 "the top ten has no heading" heading_is_drawn "$shot"
  player_cell_ink "$shot" 1
}

heading_is_drawn() {
  screenshot "$1"
  awk -v ink="$(player_cell_ink "$1" 0)" 'BEGIN { exit !(ink > 0.05) }'
}

# 1. First start: a fresh home, the whole game, the score stored in the home.
play=$home/.local/share/vexle
start_from_menu ""
check_play_folder "$play"
[[ $(xprop -id "$window" WM_CLASS) == *\"$wm_class\"* ]] ||
  fail "WM_CLASS $(xprop -id "$window" WM_CLASS) does not match StartupWMClass=$wm_class"
press_play
miss_out_and_enter_name 'Ann Player'
timeout "$(limit 10)" bash -c 'until [[ $(stat -c %s "$0" 2>/dev/null) == 450 ]]; do sleep 0.1; done' "$play/vexle.dat" ||
  fail "no score file in $play"
record=$(head -c 45 "$play/vexle.dat")
[[ ${record:25:20} == "Ann Player          " ]] || fail "the stored player is '${record:25:20}'"
quit_game

# 2. Second start: the score is in the top ten.
start_from_menu ""
check_play_folder "$play"
ink=$(first_player_cell_ink)
awk -v ink="$ink" 'BEGIN { exit !(ink > 0.05) }' || fail "the top ten's first player cell is blank ($ink)"
quit_game

# 3. An absolute XDG_DATA_HOME holds a play folder of its own, with an empty table.
start_from_menu "$work/data"
check_play_folder "$work/data/vexle"
ink=$(first_player_cell_ink)
awk -v ink="$ink" 'BEGIN { exit !(ink < 0.01) }' || fail "a fresh top ten shows a player ($ink)"
[[ $(head -c 45 "$play/vexle.dat") == "$record" ]] || fail "the home's top ten changed"
quit_game

echo "1 passed, 0 failed"

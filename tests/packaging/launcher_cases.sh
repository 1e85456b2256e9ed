#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The launcher's cases, one row each: it is made from its template with a
# stand-in game that reports its working directory, and run under sh with a
# fresh HOME per case.
#   launcher_cases.sh TEMPLATE
set -euo pipefail

template=${1:?the launcher template}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cues=(stehit.wav shoo.wav rarn.wav machgun.wav)
installed=$work/installed
mkdir -p "$installed"
for cue in "${cues[@]}"; do
  echo "installed $cue" > "$installed/$cue"
done
cat > "$work/game" <<'EOF'
#!/bin/sh
pwd > "$GAME_REPORT"
printf '%s\n' "$@" >> "$GAME_REPORT"
EOF
chmod +x "$work/game"
sed -e "s|@VEXLE_GAME@|$work/game|" -e "s|@VEXLE_CUE_DIR@|$installed|" "$template" > "$work/launcher"
grep -q "@[A-Z_]*@" "$work/launcher" && { echo "the template has a placeholder left" >&2; exit 1; }

passed=0
failed=0
home=""
play=""

# Runs the launcher from / with HOME and XDG_DATA_HOME as given ("-" for unset).
launch() {
  local xdg=$1
  rm -f "$work/report"
  (
    cd /
    if [[ $xdg == - ]]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME=$xdg; fi
    HOME=$home GAME_REPORT=$work/report exec sh "$work/launcher"
  )
}

# Each cue in the play folder is a link to the installed one.
all_linked() {
  local cue
  for cue in "${cues[@]}"; do
    [[ -L $play/$cue && $(readlink "$play/$cue") == "$installed/$cue" ]] || return 1
  done
}

started_in_play() { [[ -f $work/report && $(head -n 1 "$work/report") == "$play" ]]; }

# Runs the launcher from / with the options given.
launch_with() {
  rm -f "$work/report"
  (cd / && HOME=$home GAME_REPORT=$work/report exec sh "$work/launcher" "$@")
}

# --- the cases: set up, then what must hold after the launcher ran ---------

first_start() {
  launch - && started_in_play && all_linked && [[ $(ls -A "$play" | wc -l) == 4 ]]
}

dangling_link_after_upgrade() {
  mkdir -p "$play"
  ln -s "$work/old-version/stehit.wav" "$play/stehit.wav"
  ln -s "$work/elsewhere.wav" "$play/shoo.wav"
  echo "elsewhere" > "$work/elsewhere.wav"
  launch - && started_in_play && all_linked
}

players_own_wav_kept() {
  mkdir -p "$play"
  echo "my own shot" > "$play/shoo.wav"
  launch - && started_in_play && [[ ! -L $play/shoo.wav && $(cat "$play/shoo.wav") == "my own shot" ]] &&
    [[ $(readlink "$play/rarn.wav") == "$installed/rarn.wav" ]]
}

top_ten_left_alone() {
  mkdir -p "$play"
  printf '%450s' ' ' > "$play/vexle.dat"
  launch - && all_linked && launch - && started_in_play && [[ $(stat -c %s "$play/vexle.dat") == 450 ]]
}

relative_xdg_data_home_ignored() {
  launch "relative/data" && started_in_play && all_linked && [[ ! -e /relative/data ]]
}

empty_xdg_data_home_ignored() {
  launch "" && started_in_play && all_linked
}

absolute_xdg_data_home_used() {
  play=$work/xdg/vexle
  launch "$work/xdg" && started_in_play && all_linked && [[ ! -e $home/.local ]]
}

folder_with_blanks() {
  home="$home/a home with  blanks"
  mkdir -p "$home"
  play=$home/.local/share/vexle
  launch - && started_in_play && all_linked
}

options_reach_the_game() {
  launch_with -platform "wayland" 'a b' && started_in_play &&
    [[ $(tail -n +2 "$work/report") == $'-platform\nwayland\na b' ]]
}

help_and_version_make_no_folder() {
  launch_with --help && [[ $(tail -n +2 "$work/report") == --help ]] &&
    launch_with --version && [[ $(tail -n +2 "$work/report") == --version ]] && [[ ! -e $play ]]
}

# A read-only play folder where links are missing or stale: those cues are
# left out with one line each, the others stay, and the game starts. Root may
# write anywhere, so as root the launcher runs as nobody.
unlinkable_cue_left_out() {
  mkdir -p "$play" "$work/open"
  ln -s "$installed/stehit.wav" "$play/stehit.wav"
  ln -s "$installed/shoo.wav" "$play/shoo.wav"
  ln -s "$work/old-version/rarn.wav" "$play/rarn.wav"
  chmod 555 "$play"
  chmod 777 "$work/open"
  local player=()
  if ((EUID == 0)); then
    chmod o+x "$work" "$home" "$home/.local" "$home/.local/share"
    player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  local status=0
  (cd / && unset XDG_DATA_HOME && HOME=$home GAME_REPORT=$work/open/report \
    exec "${player[@]}" sh "$work/launcher") 2> "$work/unlinkable.err" || status=$?
  chmod 755 "$play"
  cat "$work/unlinkable.err" >&2
  ((status == 0)) && [[ $(cat "$work/open/report") == "$play" ]] && [[ ! -e $play/machgun.wav ]] &&
    [[ $(readlink "$play/shoo.wav") == "$installed/shoo.wav" ]] &&
    [[ $(grep -c . "$work/unlinkable.err") == 2 ]] &&
    grep -q "^vexle: $play/machgun.wav: cannot link" "$work/unlinkable.err" &&
    grep -q "^vexle: $play/rarn.wav: cannot link" "$work/unlinkable.err"
}

no_home_is_an_error() {
  rm -f "$work/report"
  ! (cd / && env -u HOME -u XDG_DATA_HOME GAME_REPORT="$work/report" sh "$work/launcher" 2> "$work/no_home.err") &&
    [[ ! -e $work/report ]] && grep -q 'HOME is not set' "$work/no_home.err"
}

for case in first_start dangling_link_after_upgrade players_own_wav_kept top_ten_left_alone \
  relative_xdg_data_home_ignored empty_xdg_data_home_ignored absolute_xdg_data_home_used folder_with_blanks \
  options_reach_the_game help_and_version_make_no_folder unlinkable_cue_left_out no_home_is_an_error; do
  home=$work/home-$case
  mkdir -p "$home"
  play=$home/.local/share/vexle
  if "$case" 2> "$work/stderr"; then
    passed=$((passed + 1))
    echo "PASS $case"
  else
    failed=$((failed + 1))
    echo "FAIL $case"
    cat "$work/stderr"
    ls -lA "$play" 2>&1 || true
  fi
done

echo "$passed passed, $failed failed"
((failed == 0))

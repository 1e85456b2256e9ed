#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The same seeded game in the page and on the desktop stores the same record
# bytes, all but the date and time: the page's game is played first
# (seeded_record.js), then its ticks, presses and name again in the desktop's
# steppable game on a virtual screen, and the two tables are compared.
# Usage: same_record.sh SITE_FOLDER   (with the end-to-end tests' environment)
source "$(dirname "$0")/../e2e/xsession.sh"
site=$1
seed=31
name='zoë tester'  # xdotool types non-ASCII capitals as small letters

node "$(dirname "$0")/seeded_record.js" chromium "$site" "$seed" "$name" "$work/plan.json" ||
  fail "the page's game"
plan() { node -e "const p = require('$work/plan.json'); console.log($1)"; }

start_screen
start_stepped_game "$seed"
# A key of its own for ë, which xdotool then types without mapping a spare key
# only while it types (gone again by the time a busy game reads the press).
# Set while the game is connected: the screen resets its keys when its last
# client leaves. The game reads the new map before the clicks that follow.
xmodmap -e "keycode 200 = ediaeresis Ediaeresis"
press_play
step "$(plan p.ticks)"
read -r hit_x hit_y <<< "$(plan "p.hit.join(' ')")"
read -r miss_x miss_y <<< "$(plan "p.miss.join(' ')")"
xdotool mousemove --window "$window" "$hit_x" "$hit_y" click 1
# Two presses in quick succession are two shots.
xdotool mousemove --window "$window" "$miss_x" "$miss_y" click --repeat 25 --delay 90 1
prompt=$(timeout "$(limit 10)" xdotool search --sync --onlyvisible --name '^High Vexle score$' |
  head -n 1) || fail "no name prompt after 25 misses"
xdotool windowfocus --sync "$prompt"
xdotool type --delay 20 "$name"
xdotool key Return
file="$work/play/vexle.dat"
wait_for 10 "no score file after the name was entered" test -s "$file"

# Bytes 9 to 25 of the first record are the date and time.
without_when() { cut -c 1-16,51-; }
desktop=$(od -An -v -tx1 "$file" | tr -d ' \n' | without_when)
page=$(plan p.stored | without_when)
if [[ "$desktop" != "$page" ]]; then
  echo "desktop: $desktop" >&2
  echo "page:    $page" >&2
  fail "the desktop stored other bytes than the page"
fi
echo "the same record: ${page:0:16} ... ${page:16:40}"
echo "1 passed, 0 failed"

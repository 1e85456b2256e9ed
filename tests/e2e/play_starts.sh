#!/usr/bin/env bash
# Starts the real game on a virtual screen, presses Play with the real pointer
# and looks at the screen: green field, scenery out.
source "$(dirname "$0")/xsession.sh"

start_screen
start_game

screenshot "$work/before.png"
[[ $(covered_share "$work/before.png") == 0 ]] || fail "the idle field is not bare green"

click_twips $((2520 + 700)) $((5400 + 120))  # Play
sleep 0.3
screenshot "$work/after.png"

bare=$(pixel_at_twips "$work/after.png" 300 5200)
[[ "$bare" == "srgb(0,192,0)" ]] || fail "bare ground shows $bare"
share=$(covered_share "$work/after.png")
awk -v s="$share" 'BEGIN { exit !(s > 0.03) }' || fail "no scenery after Play (covered $share)"

echo "1 passed, 0 failed"

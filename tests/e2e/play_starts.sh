#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real game on a virtual screen, presses Play with the real pointer
# and looks at the screen: green field, scenery out.
source "$(dirname "$0")/xsession.sh"

start_screen
start_game

screenshot "$work/before.png"
[[ $(covered_share "$work/before.png") == 0 ]] || fail "the idle field is not bare green"

press_play

bare=$(pixel_at_twips "$work/field.png" 300 5200)
[[ "$bare" == "srgb(0,192,0)" ]] || fail "bare ground shows $bare"

echo "1 passed, 0 failed"

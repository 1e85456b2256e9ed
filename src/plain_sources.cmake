# SPDX-License-Identifier: MIT
# The plain C++ of each folder, which the desktop's build and the page's (web/)
# both compile; each build adds the store its table lives in and its screen.
set(here ${CMAKE_CURRENT_LIST_DIR})
set(vexle_common_sources ${here}/common/numbers.cpp)
set(vexle_platform_sources ${here}/platform/storetexts.cpp)
set(vexle_scores_sources ${here}/scores/codepage.cpp ${here}/scores/scorefile.cpp)
set(vexle_game_sources
  ${here}/game/playfield.cpp
  ${here}/game/start.cpp
  ${here}/game/tick.cpp
  ${here}/game/shots.cpp
  ${here}/game/gameover.cpp)
unset(here)

# The rules and the record code: plain C++ that the desktop's build and the
# page's (web/) both compile, each adding the store its table lives in.
function(vexle_rules_sources out)
  set(${out}
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/common/numbers.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/game/playfield.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/game/start.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/game/tick.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/game/shots.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/game/gameover.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/scores/codepage.cpp
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/scores/scorefile.cpp
    PARENT_SCOPE)
endfunction()

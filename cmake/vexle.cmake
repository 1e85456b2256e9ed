# SPDX-License-Identifier: MIT
# What the desktop's build and the page's build do alike: the warnings, the
# libraries of the plain core, and the sound cues.

option(VEXLE_WERROR "Treat warnings as errors" OFF)

# Warnings go on each of our own targets, not on whatever CMake pulls in.
function(vexle_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    $<$<BOOL:${VEXLE_WERROR}>:-Werror>)
  if(EMSCRIPTEN)
    # EM_JS bodies are JavaScript in a macro, which pedantic C++ frowns at.
    target_compile_options(${target} PRIVATE
      -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
  endif()
endfunction()

function(vexle_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  vexle_warnings(${name})
endfunction()

# The plain core, one library per folder, each linked only to the folders it
# may use: game -> scores -> services -> common (tests/folder_order.sh). Both
# editions compile it exactly alike.
function(vexle_core_libraries)
  set(src ${PROJECT_SOURCE_DIR}/src)
  vexle_library(vexle_common ${src}/common/numbers.cpp)
  vexle_library(vexle_services ${src}/services/storetexts.cpp ${src}/services/system.cpp)
  target_link_libraries(vexle_services PUBLIC vexle_common)
  vexle_library(vexle_scores ${src}/scores/codepage.cpp ${src}/scores/scorefile.cpp)
  target_link_libraries(vexle_scores PUBLIC vexle_services)
  vexle_library(vexle_game
    ${src}/game/playfield.cpp
    ${src}/game/start.cpp
    ${src}/game/tick.cpp
    ${src}/game/shots.cpp
    ${src}/game/gameover.cpp)
  target_link_libraries(vexle_game PUBLIC vexle_scores)
endfunction()

# The four cues' files, as src/services/cues.h names them.
set(vexle_cue_files stehit.wav shoo.wav rarn.wav machgun.wav)

# vexle_cues(DIR): the target `cues`, which makes the cue files in DIR with
# tools/wavgen, built for the machine the build runs on; sets vexle_cue_paths.
function(vexle_cues dir)
  list(TRANSFORM vexle_cue_files PREPEND ${dir}/ OUTPUT_VARIABLE paths)
  set(wavgen_source ${PROJECT_SOURCE_DIR}/tools/wavgen/wavgen.cpp)
  if(EMSCRIPTEN)
    # The page's compiler makes WebAssembly: the cues' maker is built by the
    # machine's own compiler.
    set(wavgen ${CMAKE_CURRENT_BINARY_DIR}/wavgen/wavgen)
    add_custom_command(OUTPUT ${wavgen}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/wavgen
      COMMAND c++ -std=c++20 -O2 -I${PROJECT_SOURCE_DIR}/src ${wavgen_source} -o ${wavgen}
      DEPENDS ${wavgen_source} ${PROJECT_SOURCE_DIR}/src/services/cues.h
      COMMENT "Building the cues' maker for this machine")
  else()
    add_executable(wavgen ${wavgen_source})
    target_include_directories(wavgen PRIVATE ${PROJECT_SOURCE_DIR}/src)
    vexle_warnings(wavgen)
    set(wavgen wavgen)
  endif()
  add_custom_command(OUTPUT ${paths}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${wavgen} ${dir}
    DEPENDS ${wavgen}
    COMMENT "Making the sound cues")
  add_custom_target(cues ALL DEPENDS ${paths})
  set(vexle_cue_paths ${paths} PARENT_SCOPE)
endfunction()

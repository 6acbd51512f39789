# Checks that the command layer's areas include one way: run as
#   cmake -DQUILL_ROOT=<source> -P check_app_layers.cmake
# Each file's `#include "app/..."` lines must name its own area or one it may use, and each
# area may use only areas listed before it. A folder directly in app/ is an area of its own
# name, but for db, migrations and tables, which are the framework's, as the files directly in
# app/ are. Prints every breach and fails when there is one.
cmake_minimum_required(VERSION 3.20)
include("${QUILL_ROOT}/app/layers.cmake")

# The area of an app/ path ("app/season/brackets.hpp" -> season, "app/session.hpp" -> framework).
function(quill_app_area_of path out)
  if(path MATCHES "^app/([a-z_]+)/")
    set(area "${CMAKE_MATCH_1}")
    if(area STREQUAL "db" OR area STREQUAL "migrations" OR area STREQUAL "tables")
      set(area framework)
    endif()
  else()
    set(area framework)
  endif()
  set(${out} "${area}" PARENT_SCOPE)
endfunction()

# Every area `area` may use: its own uses and theirs, down to the framework.
function(quill_app_reach area out)
  set(reach "")
  set(todo ${QUILL_APP_USES_${area}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach "${next}")
      list(APPEND todo ${QUILL_APP_USES_${next}})
    endif()
  endwhile()
  set(${out} "${reach}" PARENT_SCOPE)
endfunction()


set(breaches 0)
set(seen "")
foreach(area IN LISTS QUILL_APP_AREAS)
  foreach(use IN LISTS QUILL_APP_USES_${area})
    if(NOT use IN_LIST seen)
      message("${area} uses ${use}, which is not an area listed before it")
      math(EXPR breaches "${breaches} + 1")
    endif()
  endforeach()
  list(APPEND seen "${area}")
endforeach()

file(GLOB_RECURSE files RELATIVE "${QUILL_ROOT}" "${QUILL_ROOT}/app/*.cpp" "${QUILL_ROOT}/app/*.hpp")
foreach(file IN LISTS files)
  quill_app_area_of("${file}" area)
  if(NOT area IN_LIST QUILL_APP_AREAS)
    message("${file}: its folder is no area of app/layers.cmake")
    math(EXPR breaches "${breaches} + 1")
    continue()
  endif()
  quill_app_reach("${area}" reach)
  file(STRINGS "${QUILL_ROOT}/${file}" lines REGEX "^#include \"app/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    quill_app_area_of("${included}" target)
    if(NOT target STREQUAL area AND NOT target IN_LIST reach)
      message("${file}: includes ${included} (${target}), which ${area} may not use")
      math(EXPR breaches "${breaches} + 1")
    endif()
  endforeach()
endforeach()

if(breaches GREATER 0)
  message(FATAL_ERROR "breaches of the command layer's areas: ${breaches}")
endif()
message("the command layer's areas include one way")

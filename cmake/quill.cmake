# Shared target settings and helpers. Our own code builds with warnings as errors and
# without floating-point contraction, so the engine gives the same numbers everywhere.

function(quill_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Wunused -Woverloaded-virtual -Wimplicit-fallthrough
    -Werror -ffp-contract=off -fno-fast-math)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# A static library made of every .cpp below DIR (not recursing into tests).
function(quill_area_library target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  if(NOT srcs)
    set(srcs "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${target} STATIC ${srcs})
  quill_target_options(${target})
endfunction()

# Embeds files as std::string_view constants. Usage:
#   quill_embed_texts(TARGET NAME OUT file.cpp HEADER file.hpp NAMESPACE ns SYMBOLS sym1 path1 sym2 path2 ...)
function(quill_embed_texts)
  cmake_parse_arguments(E "" "OUT;HEADER;NAMESPACE" "SYMBOLS" ${ARGN})
  set(deps)
  set(args)
  list(LENGTH E_SYMBOLS n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET E_SYMBOLS ${i} sym)
    list(GET E_SYMBOLS ${j} path)
    list(APPEND deps ${path})
    list(APPEND args --text ${sym} ${path})
  endforeach()
  add_custom_command(OUTPUT ${E_OUT} ${E_HEADER}
    COMMAND quill_embed --out ${E_OUT} --header ${E_HEADER} --namespace ${E_NAMESPACE} ${args}
    DEPENDS quill_embed ${deps}
    COMMENT "Embedding ${E_NAMESPACE} texts")
endfunction()

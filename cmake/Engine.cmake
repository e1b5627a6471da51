# Helpers shared by the engine's and the game's CMake files.

# Include roots, one per part of the tree: a folder holding only a link to that part, so
# "engine/..." resolves from the engine's root and "src/..." does not. The engine's targets see
# the engine's root alone; the game adds its own, the tests and benchmarks theirs.
set(BANKSHOT_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)
foreach(part engine src tests bench)
  file(MAKE_DIRECTORY ${BANKSHOT_INCLUDE_ROOTS}/${part})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${part} ${BANKSHOT_INCLUDE_ROOTS}/${part}/${part} SYMBOLIC)
endforeach()

# The flags every target of ours compiles and links with, given to each through this target
# rather than set for whole folders. engine_core passes them on to whatever links the engine, so
# all targets share one set and can share the precompiled headers.
add_library(bankshot_flags INTERFACE)
target_compile_options(bankshot_flags INTERFACE -Wall -Wextra -Wno-unused-parameter
  $<$<BOOL:${BANKSHOT_WERROR}>:-Werror>)
# SDL's flags define this for the files that include it; defining it everywhere keeps one set of
# flags for all targets.
target_compile_definitions(bankshot_flags INTERFACE _REENTRANT)
if(BANKSHOT_SANITIZE)
  # Line tables only (-g1): a sanitizer's stack trace still names every function, file and line,
  # at a fifth less compile time than full debug info; the debug preset keeps that for a debugger.
  target_compile_options(bankshot_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  target_link_options(bankshot_flags INTERFACE -fsanitize=address,undefined)
endif()
if(BANKSHOT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BANKSHOT_FUZZ needs clang (cmake --preset fuzz)")
  endif()
  # Everything is instrumented for coverage and the sanitizers; only the fuzz targets link
  # libFuzzer's main.
  target_compile_options(bankshot_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(bankshot_flags INTERFACE -fsanitize=address,undefined)
endif()

# engine_library(NAME SOURCES file.cpp... [LINKS target...]): one engine backend, a static library
# of the listed files of the calling folder, linked into the game.
function(engine_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${BANKSHOT_INCLUDE_ROOTS}/engine)
  target_link_libraries(${name} PUBLIC engine_core ${L_LINKS})
  target_precompile_headers(${name} REUSE_FROM engine_core)
  set_property(GLOBAL APPEND PROPERTY ENGINE_LIBRARIES ${name})
endfunction()

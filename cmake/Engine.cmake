# Helpers shared by the engine's and the game's CMake files.

# Include roots, one per part of the tree: a folder holding only a link to that part, so
# "engine/..." resolves from the engine's root and "src/..." does not. The engine's targets see
# the engine's root alone; the game adds its own, the tests and benchmarks theirs.
set(BANKSHOT_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)
foreach(part engine src tests bench)
  file(MAKE_DIRECTORY ${BANKSHOT_INCLUDE_ROOTS}/${part})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${part} ${BANKSHOT_INCLUDE_ROOTS}/${part}/${part} SYMBOLIC)
endforeach()

# bankshot_engine_library(NAME DIR DEPS...): a static library of every .cpp in the calling folder,
# linked into the game.
function(bankshot_engine_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${BANKSHOT_INCLUDE_ROOTS}/engine)
  target_link_libraries(${name} PUBLIC engine_core ${ARGN})
  target_precompile_headers(${name} REUSE_FROM engine_core)
  set_property(GLOBAL APPEND PROPERTY BANKSHOT_ENGINE_LIBS ${name})
endfunction()

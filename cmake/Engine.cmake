# Helpers shared by the engine's and the game's CMake files.

# bankshot_engine_library(NAME DIR DEPS...): a static library of every .cpp in the calling folder,
# linked into the game.
function(bankshot_engine_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC engine_core ${ARGN})
  target_precompile_headers(${name} REUSE_FROM engine_core)
  set_property(GLOBAL APPEND PROPERTY BANKSHOT_ENGINE_LIBS ${name})
endfunction()

# The browser build: the game's own executable linked for WebAssembly and WebGL 2, and the page
# around it (web/): our page, its script, the manifest with icons drawn at build time by
# tools/web/make_icons, and a service worker that keeps every file of the build for offline play.
# Everything lands in the build folder itself (build/web/), ready to be served as it is.

# Coroutines under their standard name (cmake/web_include/coroutine).
target_include_directories(bankshot_flags SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web_include)

# Only these files throw and catch (the command line's, the script's and a replay's reading),
# each within itself; everywhere else a throw stays what it is on the desktop, a bug that ends the
# program. The program is not linked for exceptions: the C++ library's exception-ready build
# would run every call that may throw through JavaScript, a play frame six times as long.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/command_line.cpp
  ${PROJECT_SOURCE_DIR}/src/automation/script.cpp ${PROJECT_SOURCE_DIR}/src/replay/recording.cpp
  TARGET_DIRECTORY bankshot_game PROPERTIES COMPILE_OPTIONS -fexceptions SKIP_PRECOMPILE_HEADERS ON)

# The fonts the interface opens (engine/render/font_files.h), preloaded at the paths it opens.
# Without the display face the game draws titles and numbers in the bold one; without the body
# faces it draws no text at all.
set(BANKSHOT_BODY_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(BANKSHOT_DISPLAY_FONT /usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf)
set(font_preloads)
foreach(font ${BANKSHOT_BODY_FONTS} ${BANKSHOT_DISPLAY_FONT})
  if(EXISTS ${font})
    list(APPEND font_preloads "SHELL:--preload-file ${font}@${font}")
  elseif(font STREQUAL BANKSHOT_DISPLAY_FONT)
    message(WARNING "${font} is missing (tools/setup.sh installs it): titles and numbers are "
                    "drawn in the bold body face")
  else()
    message(FATAL_ERROR "${font} is missing (tools/setup.sh installs it): the game has no text")
  endif()
endforeach()
# The loop waits on the page's animation frames from inside App::Run, with main's objects on the
# stack below it; only the calls between main and that wait are rewritten to pause and resume.
set(asyncify_only
  "main" "__main_argc_argv" "__original_main" "__main_void"
  "engine::App::Run(long)" "engine::Host::Run(long)" "engine::RunInBrowser*"
  "automation::Session::Run*")
list(JOIN asyncify_only "\", \"" asyncify_json)
# A file, since the names hold commas of their own.
file(WRITE ${CMAKE_BINARY_DIR}/asyncify_only.json "[\"${asyncify_json}\"]\n")
# What SDL's sound for the browser calls, which only emscripten's own build of SDL asks for (a
# file again: the names start with a dollar sign, which the shell would eat).
file(WRITE ${CMAKE_BINARY_DIR}/sdl_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(bankshot PRIVATE
  -O3
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js --js-library ${PROJECT_SOURCE_DIR}/cmake/web_library.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_library_funcs.json
  -sASYNCIFY=1 -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/asyncify_only.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString','stringToUTF8','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_bankshot_state_dump','_bankshot_button_at','_bankshot_world_at','_bankshot_bench_frames']"
  ${font_preloads})
set_target_properties(bankshot PROPERTIES SUFFIX ".js")
# For profiling in the browser (bench/web/figures.mjs --profile): the functions keep their names,
# at some 0.1 MB more to send (0.8 MB unpacked), so never in a build that is served.
option(BANKSHOT_WEB_PROFILING "Keep the functions' names in the browser build for profiling" OFF)
if(BANKSHOT_WEB_PROFILING)
  target_link_options(bankshot PRIVATE --profiling-funcs)
endif()

# The icons, drawn by a small program of ours run in node at build time.
add_executable(bankshot_make_icons ${PROJECT_SOURCE_DIR}/tools/web/make_icons.cpp)
target_link_libraries(bankshot_make_icons PRIVATE bankshot_game)
# One file: the node here would otherwise try to fetch the wasm beside it as a URL.
target_link_options(bankshot_make_icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1)

set(page_sources
  ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/page.js
  ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/web/sw.js)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:bankshot_make_icons> ${CMAKE_BINARY_DIR}
    192 512
  DEPENDS bankshot_make_icons
  COMMENT "Drawing the page's icons")
add_custom_target(bankshot_page ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DOUT=${CMAKE_BINARY_DIR}
    -P ${PROJECT_SOURCE_DIR}/tools/web/assemble_page.cmake
  DEPENDS bankshot ${page_sources} ${CMAKE_BINARY_DIR}/icon-192.png
    ${CMAKE_BINARY_DIR}/icon-512.png ${PROJECT_SOURCE_DIR}/tools/web/assemble_page.cmake
  COMMENT "Assembling the page")

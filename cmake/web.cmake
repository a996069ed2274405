# The browser build: the same game library compiled by emcc against a raylib
# built for the web (scripts/web.sh makes both). The art and sound are painted
# and synthesized by the native tools, so a native build tree lends its staged
# data; the page, the script, the WebAssembly and the packed data land in the
# build folder.

set(QH_WEB_RAYLIB "${CMAKE_SOURCE_DIR}/.deps/raylib-web-prefix" CACHE PATH "raylib built for the web")
set(QH_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build" CACHE PATH "A native build tree holding img/ and audio/")
set(QH_JSON_INCLUDE "/usr/include" CACHE PATH "The folder holding nlohmann/json.hpp")

if(NOT EXISTS "${QH_WEB_RAYLIB}/lib/libraylib.a")
  message(FATAL_ERROR "no web raylib in ${QH_WEB_RAYLIB}: run scripts/web.sh")
endif()
foreach(f img/imgs.png img/imgs.qoi audio/1.ogg)
  if(NOT EXISTS "${QH_WEB_ASSETS}/${f}")
    message(FATAL_ERROR "${QH_WEB_ASSETS}/${f} is missing: build the native assets first (scripts/web.sh does)")
  endif()
endforeach()

# Only the JSON header is wanted from the host, not the host's C library.
set(QH_HOST_INC "${CMAKE_BINARY_DIR}/hostinc")
file(MAKE_DIRECTORY "${QH_HOST_INC}")
if(NOT EXISTS "${QH_HOST_INC}/nlohmann")
  file(CREATE_LINK "${QH_JSON_INCLUDE}/nlohmann" "${QH_HOST_INC}/nlohmann" SYMBOLIC)
endif()

file(GLOB_RECURSE QH_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
list(REMOVE_ITEM QH_SOURCES "${CMAKE_SOURCE_DIR}/src/main.cpp")
add_library(qhgame STATIC ${QH_SOURCES})
target_include_directories(qhgame PUBLIC "${CMAKE_SOURCE_DIR}/src" "${QH_WEB_RAYLIB}/include")
target_include_directories(qhgame SYSTEM PUBLIC "${QH_HOST_INC}")
target_compile_options(qhgame PRIVATE -Wall -Wextra)
target_compile_definitions(qhgame PUBLIC QH_VERSION="${PROJECT_VERSION}")

# ---- the packed data: what the game reads from its folder, at /
set(QH_PACK "${CMAKE_BINARY_DIR}/pack")
file(GLOB QH_SHADER_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/shaders/*.fs")
file(GLOB QH_ETC_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/etc/*")
# The music's file numbers, as the game lists them (game/audio.hpp).
file(STRINGS "${CMAKE_SOURCE_DIR}/src/game/audio.hpp" QH_MUSIC_LINE REGEX "musicFiles\\[\\] = ")
string(REGEX MATCH "{([0-9, ]+)}" _ "${QH_MUSIC_LINE}")
string(REPLACE "," ";" QH_MUSIC_NUMBERS "${CMAKE_MATCH_1}")
set(QH_MUSIC_PACKED "")
set(QH_MUSIC_IN_PACK "")
foreach(n IN LISTS QH_MUSIC_NUMBERS)
  string(STRIP "${n}" n)
  list(APPEND QH_MUSIC_PACKED "${QH_WEB_ASSETS}/audio/${n}.ogg")
  list(APPEND QH_MUSIC_IN_PACK "${QH_PACK}/audio/${n}.ogg")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/game/audio.hpp")
if(NOT QH_MUSIC_PACKED)
  message(FATAL_ERROR "no music files found in src/game/audio.hpp")
endif()
add_custom_command(
  OUTPUT "${QH_PACK}/.packed"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${QH_PACK}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QH_PACK}/img" "${QH_PACK}/audio" "${QH_PACK}/shaders" "${QH_PACK}/etc"
  COMMAND ${CMAKE_COMMAND} -E copy "${QH_WEB_ASSETS}/img/imgs.qoi" "${QH_PACK}/img/"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${QH_WEB_ASSETS}/audio" "${QH_PACK}/audio"
  # The music tracks are most of the data and nothing plays before the
  # player's first key: they are fetched beside the page once the game runs
  # (src/game/web.cpp), not packed with what the first frame needs.
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/audio"
  COMMAND ${CMAKE_COMMAND} -E copy ${QH_MUSIC_PACKED} "${CMAKE_BINARY_DIR}/audio/"
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QH_MUSIC_IN_PACK}
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/data/etc" "${QH_PACK}/etc"
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/data/shaders -DDST=${QH_PACK}/shaders
          -P "${CMAKE_SOURCE_DIR}/cmake/shaders_es.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${QH_PACK}/.packed"
  DEPENDS ${QH_SHADER_FILES} ${QH_ETC_FILES} "${QH_WEB_ASSETS}/img/imgs.qoi" "${QH_WEB_ASSETS}/audio/1.ogg"
          "${CMAKE_SOURCE_DIR}/cmake/shaders_es.cmake"
  COMMENT "Packing the data for the browser")
add_custom_target(web_pack DEPENDS "${QH_PACK}/.packed")

add_executable(quenthollow src/main.cpp)
set_target_properties(quenthollow PROPERTIES SUFFIX ".js")
add_dependencies(quenthollow web_pack)
target_compile_options(quenthollow PRIVATE -Wall -Wextra)
target_link_libraries(quenthollow PRIVATE qhgame "${QH_WEB_RAYLIB}/lib/libraylib.a")
target_link_options(quenthollow PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS,UTF8ToString]
  -sEXPORTED_FUNCTIONS=[_main,_qh_web_state,_qh_web_page_hidden,_qh_web_page_shown]
  # RGFW asks emscripten for its default WebGL attributes after setting its
  # own, which leaves version 1; the game's wrapper asks for version 2.
  -Wl,--wrap=emscripten_webgl_create_context
  # RGFW's event poll sleeps for 0 ms, which would need ASYNCIFY; the page's
  # own loop already yields every frame.
  -Wl,--wrap=emscripten_sleep
  "--preload-file" "${QH_PACK}@/")

# Our own page and icon beside the script, copied again whenever the page
# changes (a change to the page alone relinks nothing).
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/index.html" "${CMAKE_BINARY_DIR}/icon.png"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_BINARY_DIR}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${QH_WEB_ASSETS}/icons/64x64/apps/games.quenthollow.Quenthollow.png"
          "${CMAKE_BINARY_DIR}/icon.png"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html"
  COMMENT "Copying the page and its icon")
add_custom_target(web_page ALL DEPENDS "${CMAKE_BINARY_DIR}/index.html" "${CMAKE_BINARY_DIR}/icon.png")

# The floor the browser's frame rate is measured against (bench/webfps.mjs).
add_executable(qh_floor_web bench/floor_web.cpp)
set_target_properties(qh_floor_web PROPERTIES SUFFIX ".js")
target_include_directories(qh_floor_web PRIVATE "${QH_WEB_RAYLIB}/include")
target_link_libraries(qh_floor_web PRIVATE "${QH_WEB_RAYLIB}/lib/libraylib.a")
target_link_options(qh_floor_web PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -Wl,--wrap=emscripten_sleep -Wl,--wrap=emscripten_webgl_create_context)
add_custom_command(TARGET qh_floor_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/floor.html" "${CMAKE_BINARY_DIR}/floor.html")

# The web build (CMakePresets.json "web", driven by tools/web): Emscripten, with the libraries that
# tools/web builds from Debian's source packages into build/web-deps/prefix.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image decodes PNG with its built-in stb_image here, yet its installed config asks for libpng
# whenever PNG is on: an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
set(XIANLU_SDL_TARGETS SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static)

# Emscripten's libc++ 13 has coroutines only as <experimental/coroutine> (engine/compat.hpp), which
# clang 14 accepts under C++20 with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game throws on failure and catches in the engine: exceptions must work (they are off by
# default in emcc). bench/web measures what that costs.
set(XIANLU_WEB_EXCEPTIONS ON CACHE BOOL "Catch C++ exceptions in the web build")
# WebAssembly's own exceptions: without them every call that may throw goes out to JavaScript and
# back (emcc's invoke_ wrappers), a good part of the start-up.
set(XIANLU_WEB_WASM_EXCEPTIONS ON CACHE BOOL "Use WebAssembly exceptions (off: emcc's JavaScript ones)")
if(XIANLU_WEB_EXCEPTIONS AND XIANLU_WEB_WASM_EXCEPTIONS)
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
elseif(XIANLU_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
else()
  add_compile_options(-sDISABLE_EXCEPTION_CATCHING=1)
endif()

set(XIANLU_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "CJK font of the web build")

# The packed font is XIANLU_WEB_FONT cut down to what the game ships and the common characters of names
# (tools/font_subset.py, which fails on a shipped character the font lacks); the whole font sits beside
# the site for the page to fetch when a name needs more (tools/web_site.py copies the file named in
# web_full_font).
set(XIANLU_WEB_PACKED_FONT ${CMAKE_BINARY_DIR}/fonts/xianlu-font.ttf)
file(WRITE ${CMAKE_BINARY_DIR}/web_full_font "${XIANLU_WEB_FONT}\n")

# The digests of the tables and templates that passed --check-data when tools/web built the site:
# those exact files are read at start without the checks again (app/web_main.cpp).
set(XIANLU_WEB_CHECKED ${CMAKE_SOURCE_DIR}/build/web-checked/assets.sha256 CACHE FILEPATH
  "Digests of the assets --check-data passed (written by tools/web)")
set(xianlu_checked_list "")
# Without the list (a build not made by tools/web) everything is checked at start.
if(EXISTS ${XIANLU_WEB_CHECKED})
  file(READ ${XIANLU_WEB_CHECKED} xianlu_checked_list)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${XIANLU_WEB_CHECKED})
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/checked_assets.cpp.in ${CMAKE_BINARY_DIR}/checked_assets.cpp @ONLY)

# build/wasm/xianlu.js, .wasm and .data (the assets under /assets and the packed font under /fonts);
# tools/web_site.py puts them beside our own page in build/web/.
function(xianlu_web_game)
  # The font's inputs: the layers are known once the root CMakeLists has read tools/layers.txt.
  file(GLOB_RECURSE xianlu_shipped_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.xml)
  set(xianlu_code_texts)
  foreach(layer ${XIANLU_LAYERS})
    file(GLOB_RECURSE layer_code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp ${CMAKE_SOURCE_DIR}/${layer}/*.hpp)
    list(APPEND xianlu_code_texts ${layer_code})
  endforeach()
  add_custom_command(OUTPUT ${XIANLU_WEB_PACKED_FONT}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/font_subset.py ${XIANLU_WEB_FONT} ${XIANLU_WEB_PACKED_FONT} ${CMAKE_SOURCE_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/font_subset.py ${CMAKE_SOURCE_DIR}/tools/layers.txt ${XIANLU_WEB_FONT}
            ${xianlu_shipped_texts} ${xianlu_code_texts}
    COMMENT "Cutting the web build's font down to the characters it ships")
  add_custom_target(xianlu_web_font DEPENDS ${XIANLU_WEB_PACKED_FONT})
  # The preset builds for size (-Os): the download is most of a first visit. The engine, which runs
  # every frame (layout, text, drawing), keeps -O3: at -Os the main page's frame takes half as long again.
  target_compile_options(xianlu_engine PRIVATE -O3)
  add_executable(xianlu ${APP_SOURCES} ${CMAKE_BINARY_DIR}/checked_assets.cpp)
  target_link_libraries(xianlu PRIVATE xianlu_game)
  target_link_options(xianlu PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency,HEAPU8
    -sEXPORTED_FUNCTIONS=_main,_xianlu_web_text,_xianlu_web_editing,_xianlu_web_key,_xianlu_web_toast,_xianlu_web_where,_xianlu_web_texts,_xianlu_web_picked,_xianlu_web_leaving,_xianlu_web_font,_malloc,_free
    # The audio device's side in the page (and what SDL's Web Audio backend needs of Emscripten's).
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/web_audio.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${XIANLU_WEB_PACKED_FONT}@/fonts/xianlu-font.ttf")
  add_dependencies(xianlu xianlu_web_font)
  target_compile_definitions(xianlu PRIVATE XIANLU_WEB_FONT="/fonts/xianlu-font.ttf")
  # The notices of what the page ships (the libraries tools/web built, Emscripten's runtime, the
  # font). Packed: the summary lines alone, for 关于; tools/web_site.py serves the whole text beside
  # the page.
  set(notices ${CMAKE_BINARY_DIR}/third-party.txt)
  set(notices_summary ${CMAKE_BINARY_DIR}/third-party-summary.txt)
  add_custom_command(OUTPUT ${notices} ${notices_summary}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/notices web ${CMAKE_SOURCE_DIR}/build/web-deps/src ${notices} ${notices_summary}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/notices VERBATIM)
  add_custom_target(xianlu_web_notices DEPENDS ${notices} ${notices_summary})
  add_dependencies(xianlu xianlu_web_notices)
  target_link_options(xianlu PRIVATE "SHELL:--preload-file ${notices_summary}@/third-party.txt")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_target_properties(xianlu PROPERTIES LINK_DEPENDS
    "${asset_files};${XIANLU_WEB_PACKED_FONT};${notices_summary};${CMAKE_SOURCE_DIR}/engine/web_audio.js")
endfunction()

# The start-up peer of the web bench (bench/web_bench.py): bench/peers/bare_sdl.cpp as a bare page's
# program, the same packed font packed the same way.
function(xianlu_web_bare_peer)
  add_executable(bare_sdl ${CMAKE_SOURCE_DIR}/bench/peers/bare_sdl.cpp)
  target_link_libraries(bare_sdl PRIVATE ${XIANLU_SDL_TARGETS})
  target_link_options(bare_sdl PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${XIANLU_WEB_PACKED_FONT}@/fonts/xianlu-font.ttf")
  add_dependencies(bare_sdl xianlu_web_font)
  set_target_properties(bare_sdl PROPERTIES LINK_DEPENDS "${XIANLU_WEB_PACKED_FONT}")
endfunction()

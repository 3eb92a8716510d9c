# The browser build: the course compiled by emscripten into a page and the
# files beside it (build/web/site), which any plain static web server serves.
#
# The libraries are those tools/build-web-libs built (the toolchain file
# names their prefix): they stand under the names the desktop build finds
# through pkg-config, so every library of the course links them unchanged.
# The media folder comes from a build of the host's own (build/web/host), which
# makes the demo media with the host's tools, and is packed beside the page.
if(NOT WIRSK_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs the toolchain file cmake/web-toolchain.cmake: use the web preset "
                      "(cmake --preset web).")
endif()

function(wirsk_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBRARIES;OPTIONS")
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}"
    INTERFACE_COMPILE_OPTIONS "${arg_OPTIONS}"
    INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
endfunction()

wirsk_web_library(SDL2 INCLUDES ${WIRSK_WEB_PREFIX}/include/SDL2 LIBRARIES ${WIRSK_WEB_PREFIX}/lib/libSDL2.a)
wirsk_web_library(LIBPNG OPTIONS -sUSE_ZLIB=1 -sUSE_LIBPNG=1)
wirsk_web_library(SDL2_TTF INCLUDES ${WIRSK_WEB_PREFIX}/include/SDL2 ${WIRSK_WEB_PREFIX}/include/freetype2
  LIBRARIES ${WIRSK_WEB_PREFIX}/lib/libSDL2_ttf.a ${WIRSK_WEB_PREFIX}/lib/libharfbuzz.a
            ${WIRSK_WEB_PREFIX}/lib/libfreetype.a PkgConfig::SDL2
  OPTIONS -sUSE_ZLIB=1)

# Exceptions are the course's error reports; nested loops (the modal boxes, the
# farewell's wait) yield to the browser through ASYNCIFY; no threads, so that
# no special headers are needed.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The demo media, made by a build of the host's own in <build>/host, or taken
# from the media folder of a host build already there (WIRSK_WEB_MEDIA_FROM,
# as ./test does with its debug build's).
set(WIRSK_WEB_MEDIA_FROM "" CACHE PATH "The media folder of a host build to pack into the page (empty: the web build makes its own)")
if(WIRSK_WEB_MEDIA_FROM)
  if(NOT EXISTS "${WIRSK_WEB_MEDIA_FROM}/klik.wav")
    message(FATAL_ERROR "WIRSK_WEB_MEDIA_FROM=${WIRSK_WEB_MEDIA_FROM} holds no demo media (no klik.wav): build the "
                        "host build's demo_media target first, or leave it empty.")
  endif()
  add_custom_target(wirsk_host_media)
  set(WIRSK_WEB_HOST_MEDIA "${WIRSK_WEB_MEDIA_FROM}")
  return()
endif()
include(ExternalProject)
set(WIRSK_WEB_HOST_DIR "${CMAKE_BINARY_DIR}/host")
ExternalProject_Add(wirsk_host_media
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${WIRSK_WEB_HOST_DIR}"
  CMAKE_COMMAND ${CMAKE_COMMAND} -E env --unset=EM_CONFIG --unset=WIRSK_WEB_LIBS ${CMAKE_COMMAND}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DWIRSK_BUILD_TESTS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${WIRSK_WEB_HOST_DIR}" --target demo_media
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
set(WIRSK_WEB_HOST_MEDIA "${WIRSK_WEB_HOST_DIR}/media-folder")

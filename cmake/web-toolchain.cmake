# The toolchain of the browser build (the web preset): Debian's emscripten with
# a configuration and cache of the build's own, and SDL2, FreeType, SDL2_ttf,
# zlib and libpng built for it from Debian's source packages. The first
# configuration builds them (a few minutes) into <build>/libs; later ones find
# them there and only check.
if(NOT DEFINED ENV{WIRSK_WEB_LIBS})
  set(ENV{WIRSK_WEB_LIBS} "${CMAKE_BINARY_DIR}/libs")
  execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../tools/build-web-libs" "$ENV{WIRSK_WEB_LIBS}"
                  RESULT_VARIABLE wirsk_web_libs_failed)
  if(wirsk_web_libs_failed)
    message(FATAL_ERROR "The libraries of the browser build could not be built (tools/build-web-libs, "
                        "its logs in $ENV{WIRSK_WEB_LIBS}); tools/install-deps --web installs what it needs.")
  endif()
endif()
include("$ENV{WIRSK_WEB_LIBS}/toolchain.cmake")

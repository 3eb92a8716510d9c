# The SubRip caption reader, with the Windows-1250 conversion it falls back on,
# built with the fuzzer's instrumentation. Included by CMakeLists.txt, which
# sets wirsk_root and fuzz_flags.
#   build/fuzz/subrip_fuzz -max_total_time=60 fuzz/subrip-seeds
add_executable(subrip_fuzz
  ${CMAKE_CURRENT_LIST_DIR}/subrip_fuzz.cpp
  ${wirsk_root}/platform/video/subrip.cpp
  ${wirsk_root}/platform/text/cp1250.cpp
)
target_include_directories(subrip_fuzz PRIVATE ${wirsk_root})
target_compile_options(subrip_fuzz PRIVATE ${fuzz_flags})
target_link_options(subrip_fuzz PRIVATE ${fuzz_flags})

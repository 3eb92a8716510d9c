# Writes OUT: every file of FOLDER with its size and time, one a line, only
# where that differs from what OUT holds, so that OUT's own time says when the
# folder last changed.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${FOLDER}" "${FOLDER}/*")
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SIZE "${FOLDER}/${f}" size)
  file(TIMESTAMP "${FOLDER}/${f}" time "%s" UTC)
  string(APPEND listing "${f} ${size} ${time}\n")
endforeach()
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL listing)
  file(WRITE "${OUT}" "${listing}")
endif()

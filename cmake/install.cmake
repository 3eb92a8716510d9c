# Installation and the Debian package.
#
# cmake --install puts the program, its media folder, the desktop entry, the
# icon in the hicolor theme (32 px and scalable) and the AppStream metainfo
# into the standard places under CMAKE_INSTALL_PREFIX. The media folder is the
# path compiled into the program, so a build meant for installation is
# configured with WIRSK_INSTALL_LAYOUT (the "package" preset does, with the
# prefix /usr): the program then reads <prefix>/share/wirsk/media.
#
# The program itself is installed by app/CMakeLists.txt, the scalable icon by
# assets/CMakeLists.txt; this file adds the rest.

set(WIRSK_APP_ID pl.wirsk.ExcelDemo)
set(WIRSK_RELEASE_DATE 2026-12-18)

# The media folder: the demo media the build made, copied to the folder the
# program reads, unless that folder is the build's own.
if(NOT WIRSK_MEDIA_DIR STREQUAL WIRSK_DEMO_MEDIA_DIR)
  get_property(wirsk_media_files GLOBAL PROPERTY WIRSK_DEMO_MEDIA_FILES)
  file(RELATIVE_PATH wirsk_media_in_prefix "${CMAKE_INSTALL_PREFIX}" "${WIRSK_MEDIA_DIR}")
  if(wirsk_media_in_prefix MATCHES "^\\.\\./" OR IS_ABSOLUTE "${wirsk_media_in_prefix}")
    set(wirsk_media_destination "${WIRSK_MEDIA_DIR}")  # outside the prefix: exactly there
  else()
    set(wirsk_media_destination "${wirsk_media_in_prefix}")
  endif()
  install(FILES ${wirsk_media_files} DESTINATION "${wirsk_media_destination}")
else()
  install(CODE "message(STATUS \"The media folder stays in the build tree: ${WIRSK_MEDIA_DIR} (configure with -DWIRSK_INSTALL_LAYOUT=ON to install it)\")")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WIRSK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/assets/pictures/icon32.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME wirsk.png)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${WIRSK_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${WIRSK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WIRSK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: cpack in a build configured with the "package" preset.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wirsk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multimedia course on Microsoft Excel (Polish), demo with lessons 1-3")
set(CPACK_PACKAGE_DESCRIPTION
  "A full-screen multimedia course on the spreadsheet program Microsoft Excel with a Polish\n"
  "user interface: picture screens with hotspots, narrated video lessons, an interactive\n"
  "tour of the spreadsheet window and a keyword index. The demo holds lessons 1 to 3 and\n"
  "its media folder.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Wirsk Excel maintainers <wirsk@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; the fonts it
# draws its few texts with are named here: fonts-liberation holds both the
# sans-serif face and the index's narrow face (Liberation Sans Narrow); the
# newer drawing of the sans-serif face in fonts-liberation2 is preferred where
# it is installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# EXCEL on the lesson screens starts the spreadsheet program installed here.
# FFmpeg's libraries play the lesson formats our media engine does not decode
# (Indeo, MPEG-4); the program opens them at run time when a file needs them
# and links none of them, so dpkg-shlibdeps finds no dependency on them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, libreoffice-calc | gnumeric, libavcodec59, libavformat59, libswscale6, libswresample4")
# A package of a build that reads its media from the build tree would not work
# anywhere else: refuse to make one.
if(NOT WIRSK_INSTALL_LAYOUT)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/refuse-package.cmake)
endif()
include(CPack)

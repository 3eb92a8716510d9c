# Read by cpack in a build that was not configured for installation.
message(FATAL_ERROR
  "This build reads its media from its own build tree and cannot be packaged. "
  "Configure with the package preset (cmake --preset package) or with "
  "-DWIRSK_INSTALL_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr.")

# `cpack -G DEB` in a build folder makes vardeko_<version>_amd64.deb from
# the install rules; its dependencies come from the binaries themselves.
set(CPACK_PACKAGE_NAME vardeko)
set(CPACK_PACKAGE_VENDOR "the Vardeko developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "island-and-water logic puzzle game")
set(VARDEKO_PACKAGE_MAINTAINER "the Vardeko developers <vardeko@example.org>"
    CACHE STRING "Name and address in the package's Maintainer field and changelog")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VARDEKO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION "Vardeko plays and edits grid logic puzzles of the island-and-water kind:
numbered clue cells, each clue's island of connected land has exactly that
many cells, one clue per island, all water connected and no 2x2 block of
water. It comes with a collection of puzzles from 5x5 to 30x30, an editor
that proves a new puzzle has exactly one solution, a step-by-step solver,
and vardeko-cli to check, solve and make puzzles from the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET vardeko)
  # The dialogs ask for Courier New, which fontconfig maps to Liberation
  # Mono. (Qt's X11 platform plugin comes with libqt6gui6.)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

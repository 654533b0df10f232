# The Debian package, built by CPack from the install rules: `cpack -G DEB`
# in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyscope)
set(CPACK_PACKAGE_VENDOR "Tallyscope developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "score history charts for Civilization III saved games")
set(CPACK_PACKAGE_DESCRIPTION
  "Tallyscope reads a saved game of Civilization III: Play the World, compressed or not, \
and draws the running average of its score turn by turn. tallyscope-cli draws the same \
chart as SVG or PNG, lists the scores of a save as CSV and decompresses compressed saves.")
set(TALLYSCOPE_PACKAGE_MAINTAINER "Tallyscope maintainers <maintainers@users.noreply.c-seed-17a4d274.example>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYSCOPE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Libraries come from dpkg-shlibdeps; Qt's SVG plug-in, which draws the
# window's icon, is loaded at run time and so is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TALLYSCOPE_BUILD_APP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)

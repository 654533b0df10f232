# The packages, built by CPack from the install rules: the Debian package on
# Linux, a zip file on Windows (`cpack` in the build folder).
set(CPACK_PACKAGE_NAME tallyscope)
set(CPACK_PACKAGE_VENDOR "Tallyscope developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "score history charts for Civilization III saved games")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # tallyscope-0.2.0-win64.zip: the programs, a README, the licence and the
  # notices of the libraries built in at its top level, named .txt so that a
  # double click opens them.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # The README of the zip speaks to a player on Windows, in plain text with
  # the line ends that every Windows editor reads.
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  # The programs carry MinGW-w64's winpthreads and zlib, and the label font's
  # glyphs, whose notices go with them.
  file(READ ${PROJECT_SOURCE_DIR}/data/windows/third-party-notices.txt libraryNotices)
  file(READ ${PROJECT_SOURCE_DIR}/data/label-font-notice.txt fontNotice)
  file(WRITE ${PROJECT_BINARY_DIR}/THIRD-PARTY.txt "${libraryNotices}\n\n${fontNotice}")
  install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY.txt DESTINATION .)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_DESCRIPTION
    "Tallyscope reads a saved game of Civilization III: Play the World,\n\
compressed or not, and draws the running average of its score turn by turn.\n\
tallyscope-cli draws the same chart as SVG or PNG, lists the scores of a\n\
save as CSV and decompresses compressed saves.")
  # Whoever builds the package for others names themselves here (see README).
  set(TALLYSCOPE_PACKAGE_MAINTAINER "Tallyscope packager <packager@example.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYSCOPE_PACKAGE_MAINTAINER}")
  # A tool for a game's files, not a game: Debian keeps the section "games"
  # for programs installed in /usr/games.
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Libraries come from dpkg-shlibdeps; Qt's SVG plug-in, which draws the
  # window's icon, is loaded at run time and so is named here.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(TALLYSCOPE_BUILD_APP)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
  endif()

  # The licence and the label font's notice as the package's copyright file,
  # and the changelog, which a Debian package carries compressed.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  file(READ ${PROJECT_SOURCE_DIR}/data/label-font-notice.txt fontNotice)
  file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright "${licence}\n${fontNotice}")
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  set(changelog ${PROJECT_BINARY_DIR}/debian/changelog)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${changelog} @ONLY)
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND gzip -9 -n -f -k ${changelog}
    DEPENDS ${changelog}
    VERBATIM)
  add_custom_target(tallyscope_changelog ALL DEPENDS ${changelog}.gz)
  install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
include(CPack)

# The documentation that goes with the programs, and the Debian package of
# the whole installation: `cpack -G DEB` in the build folder (or
# scripts/build-deb.sh) writes tarndeck_<version>_<arch>.deb.
#
# The version is the project's (project() in CMakeLists.txt): the programs,
# the manual pages and the package all take it from there, and the
# changelog's newest entry must name it.

set(TARNDECK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarndeck)
set(TARNDECK_GENERATED_DOCS ${CMAKE_BINARY_DIR}/docs)

# Debian installs manual pages and changelogs gzipped; man reads them so from
# any prefix.
function(tarndeck_gzipped source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${output} -P ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
    COMMENT "Compressing ${output}")
endfunction()

# The manual pages carry the version in their header line.
foreach(section 1 5)
  configure_file(docs/tarn.${section} ${TARNDECK_GENERATED_DOCS}/tarn.${section} @ONLY)
  tarndeck_gzipped(${TARNDECK_GENERATED_DOCS}/tarn.${section} ${TARNDECK_GENERATED_DOCS}/tarn.${section}.gz)
  install(FILES ${TARNDECK_GENERATED_DOCS}/tarn.${section}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# A package built from its own source tree is a native one: its changelog
# is changelog.gz (changelog.Debian.gz belongs to a package of someone
# else's source).
file(STRINGS packaging/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^tarndeck \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not for version ${PROJECT_VERSION}: ${newest_entry}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
tarndeck_gzipped(${CMAKE_SOURCE_DIR}/packaging/changelog ${TARNDECK_GENERATED_DOCS}/changelog.gz)
add_custom_target(tarn_docs ALL DEPENDS ${TARNDECK_GENERATED_DOCS}/tarn.1.gz ${TARNDECK_GENERATED_DOCS}/tarn.5.gz
                                        ${TARNDECK_GENERATED_DOCS}/changelog.gz)
install(FILES ${TARNDECK_GENERATED_DOCS}/changelog.gz packaging/copyright DESTINATION ${TARNDECK_DOC_DIR})
# The desktop's menu entry: tarn in a terminal, with its icon.
install(FILES packaging/tarndeck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/tarndeck.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarndeck)
set(CPACK_PACKAGE_VENDOR "TarnDeck developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode launcher for DOS first-person games and their patches")
# Read here, not named as CPACK_PACKAGE_DESCRIPTION_FILE: CPack would
# escape its apostrophes for XML.
file(READ packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(TARNDECK_MAINTAINER "TarnDeck maintainers <maintainers@tarndeck.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TARNDECK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from what the programs link (dpkg-shlibdeps); less is the
# document viewer, DOSBox runs the DOS games (a Linux source port needs none).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "less")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Installation into the standard places and the Debian package.
#
# Desktop integration: the launcher entry registers the tessivo-control: scheme
# so that verification, reset and invitation links open the console; the
# AppStream file describes the console to software centres.
include(GNUInstallDirs)
# Installing and packaging need the console only, not the tests and benchmarks:
# build it first (`--target tessivo-control`), then install or run cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TESSIVO_HOMEPAGE "https://tessivo.de" CACHE STRING "Product web page named in the AppStream data")
set(TESSIVO_SCREENSHOT_URL "${TESSIVO_HOMEPAGE}/screenshots/tessivo-control-overview.png" CACHE STRING
  "Where packaging/screenshots/tessivo-control-overview.png is published")
set(TESSIVO_RELEASE_DATE "2026-12-14" CACHE STRING "Release date of this version (YYYY-MM-DD)")

configure_file(packaging/tessivo-control.desktop.in ${CMAKE_BINARY_DIR}/${TESSIVO_APP_ID}.desktop @ONLY)
configure_file(packaging/metainfo.xml.in ${CMAKE_BINARY_DIR}/${TESSIVO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tessivo-control RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Documents are installed compressed, as Debian ships them: gzip -9n keeps
# neither a name nor a time stamp, so a rebuild gives the same bytes. They are
# made with the console, which installing does not build.
find_program(TESSIVO_GZIP gzip REQUIRED)
function(tessivo_gzipped source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TESSIVO_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
set(TESSIVO_MANPAGE ${CMAKE_BINARY_DIR}/packaging/tessivo-control.1.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
tessivo_gzipped(${PROJECT_SOURCE_DIR}/packaging/tessivo-control.1 ${TESSIVO_MANPAGE})
add_custom_target(tessivo-documents DEPENDS ${TESSIVO_MANPAGE})
add_dependencies(tessivo-control tessivo-documents)
install(FILES ${TESSIVO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/${TESSIVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${TESSIVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES qml/style/tessivo-icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TESSIVO_APP_ID}.svg)

# `cpack -G DEB` in the build folder. The shared libraries' packages come from
# dpkg-shlibdeps; the views load Qt's QML modules, the platform plugin, the
# SVG support and the font at run time, which no linker sees, so those are named.
set(CPACK_PACKAGE_NAME tessivo-control)
set(CPACK_PACKAGE_VENDOR Tessivo)
set(CPACK_PACKAGE_CONTACT "Tessivo <support@tessivo.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tessivo Control – sichere Geräteüberwachung und Verwaltung")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TESSIVO_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-templates, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qt6-qpa-plugins, libqt6svg6, fonts-inter")
# The credentials live in the Secret Service; any provider of it will do.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS gnome-keyring)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sichere Geräteüberwachung und Verwaltung für Tessivo")
set(CPACK_GENERATOR DEB)
include(CPack)

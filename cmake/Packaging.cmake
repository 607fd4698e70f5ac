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
# Without the compilers' version notes (.comment), as Debian's own strip
# leaves its binaries.
if(CMAKE_OBJCOPY AND NOT WIN32)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tessivo-control\" COMMAND_ERROR_IS_FATAL ANY)")
endif()

# Directories as Debian has them, whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(TESSIVO_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessivo-control)

# The manual page and the change log are installed compressed, as Debian
# ships them: gzip -9n keeps neither a name nor a time stamp, so a rebuild
# gives the same bytes. They, and the icon's bitmaps, are made with the
# console, which installing does not build.
find_program(TESSIVO_GZIP gzip REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
set(TESSIVO_MANPAGE ${CMAKE_BINARY_DIR}/packaging/tessivo-control.1.gz)
set(TESSIVO_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
set(TESSIVO_DOCUMENTS)
foreach(pair "tessivo-control.1|${TESSIVO_MANPAGE}" "changelog|${TESSIVO_CHANGELOG}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TESSIVO_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/${source} > ${output}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND TESSIVO_DOCUMENTS ${output})
endforeach()

# Bitmaps of the icon for panels and menus that take no SVG, drawn from it
# at the sizes of the hicolor theme (not when cross-building: the renderer
# runs on the build machine).
set(TESSIVO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(TESSIVO_ICON_SOURCE ${PROJECT_SOURCE_DIR}/qml/style/tessivo-icon.svg)
set(TESSIVO_ICON_DIR ${CMAKE_BINARY_DIR}/packaging/icons)
if(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(tools/icon-renderer)
  set(TESSIVO_ICONS)
  foreach(size ${TESSIVO_ICON_SIZES})
    list(APPEND TESSIVO_ICONS ${TESSIVO_ICON_DIR}/${size}x${size}/apps/${TESSIVO_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${TESSIVO_ICONS}
    # An instrumented build's renderer must not fail the build over Qt's own leaks.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:tessivo-icon-renderer> ${TESSIVO_ICON_SOURCE} ${TESSIVO_ICON_DIR} ${TESSIVO_APP_ID} ${TESSIVO_ICON_SIZES}
    DEPENDS tessivo-icon-renderer ${TESSIVO_ICON_SOURCE} VERBATIM)
  list(APPEND TESSIVO_DOCUMENTS ${TESSIVO_ICONS})
  install(DIRECTORY ${TESSIVO_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
add_custom_target(tessivo-packaging-files DEPENDS ${TESSIVO_DOCUMENTS})
add_dependencies(tessivo-control tessivo-packaging-files)

install(FILES ${TESSIVO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${TESSIVO_CHANGELOG} DESTINATION ${TESSIVO_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/${TESSIVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${TESSIVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TESSIVO_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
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
  "qml6-module-qtquick, qml6-module-qtquick-templates, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-inter")
# The credentials live in the Secret Service; any provider of it will do.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS gnome-keyring)
# The synopsis is the summary above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Tessivo Control ist die Desktop-Konsole des Tessivo-Dienstes für die
Überwachung und Verwaltung von Windows-, macOS- und Linux-Geräten. Nach der
Anmeldung zeigt sie für jede Organisation:
 - eine Übersicht mit Gerätezustand, Auslastung und den neuesten Alarmen,
 - die Geräte mit Messwerten, Verläufen und Systeminformationen,
 - Alarme zum Bestätigen und Auflösen,
 - Fernaktionen mit Freigabe und Berichte als PDF mit Zeitplänen,
 - Mitglieder, Rollen und Einladungen der Organisation.

Neue Warnungen und kritische Alarme meldet sie als Desktop-Benachrichtigung,
bei geschlossenem Fenster über den Infobereich. Die Anmeldung bleibt im
Schlüsselbund der Sitzung (Secret Service) gespeichert. Eine eingebaute
Demo-Organisation (tessivo-control --demo) zeigt alle Seiten ohne Konto.]=])
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)

# The console as a Windows program: no console window of its own, the icon
# and the version in its file properties. scripts/build-windows lays out the
# folder and the installer around it.
enable_language(RC)
set_target_properties(tessivo-control PROPERTIES WIN32_EXECUTABLE ON)
set(TESSIVO_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/tessivo-control.ico)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tessivo-control.rc.in
  ${CMAKE_BINARY_DIR}/tessivo-control.rc @ONLY)
target_sources(tessivo-control PRIVATE ${CMAKE_BINARY_DIR}/tessivo-control.rc)

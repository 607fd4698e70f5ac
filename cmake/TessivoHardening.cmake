# Debian's hardening flags, as the distribution's own packages get them:
# fortified C library calls, the strong stack protector, format checks, and
# relocations made read-only and bound at start (-z relro -z now). Taken from
# dpkg-buildflags where it exists. Optimisation and debug info stay with the
# build type; the instrumented builds keep their own flags.
option(TESSIVO_HARDENING "Build with the distribution's hardening flags (dpkg-buildflags)" ON)
find_program(TESSIVO_DPKG_BUILDFLAGS dpkg-buildflags)

function(tessivo_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${TESSIVO_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(TESSIVO_HARDENING AND TESSIVO_DPKG_BUILDFLAGS AND NOT WIN32 AND NOT TESSIVO_SANITIZE AND NOT TESSIVO_FUZZ)
  tessivo_buildflags(CPPFLAGS cppflags)
  tessivo_buildflags(CXXFLAGS cxxflags)
  tessivo_buildflags(LDFLAGS ldflags)
  foreach(flag IN LISTS cppflags cxxflags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
      # Fortified calls need an optimised build; unoptimised it only warns.
      add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>")
    else()
      add_compile_options(${flag})
    endif()
  endforeach()
  add_link_options(${ldflags})
  message(STATUS "Hardening flags from dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
endif()

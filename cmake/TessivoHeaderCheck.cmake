# Every header compiles on its own: for each header of a layer a source file
# that includes only that header, compiled (never linked) with the layer's
# usage requirements. A header that leans on what its includer happened to
# include before it fails the build here.
# EXCLUDE: a regular expression for headers the platform does not build.
function(tessivo_check_headers library folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(ARG_EXCLUDE)
    list(FILTER headers EXCLUDE REGEX ${ARG_EXCLUDE})
  endif()
  set(sources)
  foreach(header ${headers})
    string(REGEX REPLACE "[/.]" "_" name ${header})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  set(target ${library}_header_check)
  add_library(${target} OBJECT ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${target} PRIVATE ${library})
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
endfunction()

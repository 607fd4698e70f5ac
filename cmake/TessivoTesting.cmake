# Every tests/<layer>/tst_*.cpp becomes one Qt Test executable and one CTest
# test named <layer>_<name>. Extra sources for a test go next to it as
# tst_<name>_*.cpp is not supported on purpose: keep a test in one file, and
# shared helpers in tests/support.
function(tessivo_add_layer_tests layer)
  cmake_parse_arguments(ARG "" "" "LIBS;ENV" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${layer}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE tessivo_test_support ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS ${layer} TIMEOUT 300
      ENVIRONMENT "${ARG_ENV}")
  endforeach()
endfunction()

# Instrumented builds, each in a build folder of its own (scripts/test --sanitize,
# scripts/fuzz). Every library and test gets the same flags: ASan needs the
# whole program instrumented to see overflows across our own libraries.
option(TESSIVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# libFuzzer targets under tests/fuzz; needs clang (-fsanitize=fuzzer).
option(TESSIVO_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(TESSIVO_SANITIZE OR TESSIVO_FUZZ)
  # A finding of UBSan must fail the test, not scroll past in its log.
  set(TESSIVO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(TESSIVO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "TESSIVO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Coverage feedback for libFuzzer in every library; the fuzzer's main is
    # linked only into the fuzz targets.
    # clang 14 cannot emit the -fsanitize=function prologue of coroutine
    # frames ("Cannot represent a difference across sections"); the check
    # (calls through a pointer of the wrong function type) is left out.
    list(APPEND TESSIVO_SANITIZER_FLAGS -fsanitize=fuzzer-no-link -fno-sanitize=function)
  endif()
  add_compile_options(${TESSIVO_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

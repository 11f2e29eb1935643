# The settings record reader's libFuzzer target, built with clang++ where it
# is installed: a few seconds of it run with the tests (label "fuzz"), and
# `make fuzz` runs it for longer. Without clang++ it is left out.
find_program(BREZLIN_CLANGXX NAMES clang++)
if(NOT BREZLIN_CLANGXX)
  message(STATUS "clang++ not found: the settings record fuzz target is left out")
  return()
endif()

include(ExternalProject)
set(BREZLIN_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(prefs_fuzz
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
  BINARY_DIR ${BREZLIN_FUZZ_DIR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${BREZLIN_CLANGXX}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${BREZLIN_FUZZ_DIR}/prefs_fuzz)

# New inputs go to the first folder, so the committed seeds stay as they are;
# an input that fails is kept beside it.
file(MAKE_DIRECTORY ${BREZLIN_FUZZ_DIR}/corpus)
add_test(NAME prefs_fuzz
  COMMAND ${BREZLIN_FUZZ_DIR}/prefs_fuzz -max_total_time=5 -artifact_prefix=${BREZLIN_FUZZ_DIR}/
    ${BREZLIN_FUZZ_DIR}/corpus ${PROJECT_SOURCE_DIR}/fuzz/seeds)
set_tests_properties(prefs_fuzz PROPERTIES LABELS fuzz TIMEOUT 120)

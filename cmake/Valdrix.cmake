# valdrix_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [REGIONAL])
# One GoogleTest executable; every test runs on the offscreen Qt platform. Test names are gtest's
# own (parameterised cases carry a name generator), not the printed parameter values.
# REGIONAL labels the tests of numbers, formats, reports and documents: scripts/test.sh runs them
# under further desktop locales besides the users' own.
include(GoogleTest)
find_package(GTest REQUIRED)

function(valdrix_add_test)
  cmake_parse_arguments(T "REGIONAL" "NAME" "SOURCES;LIBS" ${ARGN})
  set(etiquetas "")
  if(T_REGIONAL)
    set(etiquetas regional)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} valdrix_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${T_NAME}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${etiquetas}"
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES)
endfunction()

# valdrix_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; every test runs on the offscreen Qt platform. Test names are gtest's
# own (parameterised cases carry a name generator), not the printed parameter values.
include(GoogleTest)
find_package(GTest REQUIRED)

function(valdrix_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} valdrix_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${T_NAME}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES)
endfunction()

# Fuzz targets (-DVALDRIX_FUZZ=ON, the "fuzz" preset): clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole build, so the readers' libraries are instrumented too.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VALDRIX_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Libraries that hold the readers; every target links them all.
set(VALDRIX_FUZZ_LIBS platform_report articles_data platform_maker startup)
add_custom_target(valdrix_fuzz)

function(valdrix_fuzz_target name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${VALDRIX_FUZZ_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(valdrix_fuzz ${name})
endfunction()

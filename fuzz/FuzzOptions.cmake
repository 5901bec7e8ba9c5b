# Fuzzing instruments every library of the build for coverage and runs it under
# AddressSanitizer and UBSan; the fuzz targets themselves link libFuzzer's driver.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "MJ_FUZZ needs clang (CC=clang CXX=clang++); this is ${CMAKE_CXX_COMPILER_ID}")
endif()
# Clang 14 cannot emit the function-type check's prologue data next to the coverage
# sections of some inline functions ("Cannot represent a difference across sections"),
# so that one check of UBSan is left out.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

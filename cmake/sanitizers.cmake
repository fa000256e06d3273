# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer; every target of the
# build (core, front end, tools, tests) is instrumented alike so that no mixed objects arise.
if(VK2L_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (VK2L_FUZZ, clang only): the core is instrumented for libFuzzer's coverage as well,
# so that the fuzzer sees into the readers and not only into its target's own file. Only the fuzz
# targets link libFuzzer itself (fuzz/CMakeLists.txt).
if(VK2L_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: CC=clang CXX=clang++ (fuzz/run-all does that).")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

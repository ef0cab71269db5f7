# -DNUDAX_FUZZ=ON, with clang (-DCMAKE_CXX_COMPILER=clang++), builds the fuzz targets of tests/fuzz/
# (target fuzz_targets) with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer; CTest runs
# each over its corpus. Kept out of the usual build, which g++ makes.
option(NUDAX_FUZZ "Build the fuzz targets (needs clang)" OFF)
if(NUDAX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  enable_testing()
  add_subdirectory(tests/fuzz)
endif()

# Tests of a Windows build, run under wine (the toolchain's CMAKE_CROSSCOMPILING_EMULATOR) in a wine
# prefix and a home of their own in the build folder: never the user's own, whose Recycle Bin and
# settings the tests would change. The prefix is made once, by the test wine_prefix.
set(NUDAX_WINE_HOME ${PROJECT_BINARY_DIR}/wine-home)
# The compiler's runtime libraries, which the test programs load, found where mingw-w64 keeps them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll OUTPUT_VARIABLE stdcxx
                OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_dlls ${stdcxx} DIRECTORY)
set(NUDAX_WINE_ENV
    HOME=${NUDAX_WINE_HOME} USERPROFILE=${NUDAX_WINE_HOME} XDG_DATA_HOME=${NUDAX_WINE_HOME}/.local/share
    XDG_CONFIG_HOME=${NUDAX_WINE_HOME}/.config XDG_CACHE_HOME=${NUDAX_WINE_HOME}/.cache
    WINEPREFIX=${NUDAX_WINE_HOME}/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    QT_QPA_PLATFORM=offscreen "WINEPATH=${gcc_dlls}\\;/usr/x86_64-w64-mingw32/lib\\;${NUDAX_QT_BIN}")
if(NOT TEST wine_prefix)
  add_test(NAME wine_prefix COMMAND ${PROJECT_SOURCE_DIR}/tests/win32/wine_prefix.sh ${NUDAX_WINE_HOME})
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${NUDAX_WINE_ENV}" TIMEOUT 300)
endif()

# Runs a GoogleTest program as `shards` tests, each a share of its cases (GTEST_SHARD_INDEX).
function(nudax_add_sharded_test target shards)
  math(EXPR last "${shards} - 1")
  foreach(k RANGE ${last})
    add_test(NAME ${target}_shard_${k} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}_shard_${k} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600
                         ENVIRONMENT "${NUDAX_WINE_ENV};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${k}")
  endforeach()
endfunction()

# What only the Windows build has to check, under wine: the program's --version without a console,
# and the installer, installed silently into the tests' own wine prefix with its Start menu entry.
# The widget tests load Qt's platform plugins from beside them.
add_custom_command(TARGET qt_tests POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:qt_tests>/platforms
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NUDAX_QT_PLATFORMS} $<TARGET_FILE_DIR:qt_tests>/platforms
                   VERBATIM)
add_test(NAME windows_program COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32/program_check.sh $<TARGET_FILE:nudax>
                                      ${PROJECT_VERSION} ${PROJECT_BINARY_DIR})
set_tests_properties(windows_program PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${NUDAX_WINE_ENV}" TIMEOUT 300
                     RUN_SERIAL TRUE)
# The real window under wine on Xvfb, one walk through its commands, checked on the disk.
add_test(NAME windows_e2e_walk COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wine_walk.sh $<TARGET_FILE:nudax>)
set_tests_properties(windows_e2e_walk PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${NUDAX_WINE_ENV}"
                     SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)

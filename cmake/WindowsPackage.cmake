# nudax.exe for Windows: a program of the window subsystem with its icon and version resource,
# installed with the Qt libraries and plugins it loads and the compiler's runtime beside it, and
# the installer made of that (`cpack -G NSIS`, Debian's nsis), which puts it in the Start menu.
find_program(NUDAX_ICOTOOL icotool REQUIRED DOC "icotool (Debian icoutils) packs the icon of nudax.exe")
set(NUDAX_ICO ${PROJECT_BINARY_DIR}/nudax.ico)
set(ico_pngs)
foreach(size 16 24 32 48 256)
  list(APPEND ico_pngs ${NUDAX_ICON_DIR}/hicolor/${size}x${size}/apps/nudax.png)
endforeach()
add_custom_command(OUTPUT ${NUDAX_ICO} COMMAND ${NUDAX_ICOTOOL} -c -o ${NUDAX_ICO} ${ico_pngs} DEPENDS ${ico_pngs}
                   COMMENT "Packing the icon of nudax.exe" VERBATIM)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/nudax.rc.in ${PROJECT_BINARY_DIR}/nudax.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/nudax.rc PROPERTIES OBJECT_DEPENDS ${NUDAX_ICO})
enable_language(RC)
target_sources(nudax PRIVATE ${PROJECT_BINARY_DIR}/nudax.rc)
set_target_properties(nudax PROPERTIES WIN32_EXECUTABLE ON)

# What nudax.exe loads: Qt's libraries, the Windows platform plugin and the styles, and the
# compiler's runtime; copied beside it in the build too, so that it starts from there.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(NUDAX_QT_BIN ${qt_core_dll} DIRECTORY)
get_filename_component(NUDAX_QT_PREFIX ${NUDAX_QT_BIN} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll OUTPUT_VARIABLE stdcxx
                OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(NUDAX_GCC_DLLS ${stdcxx} DIRECTORY)
set(NUDAX_RUNTIME_DLLS
    ${NUDAX_QT_BIN}/Qt6Core.dll ${NUDAX_QT_BIN}/Qt6Gui.dll ${NUDAX_QT_BIN}/Qt6Widgets.dll
    ${NUDAX_QT_BIN}/Qt6PrintSupport.dll ${NUDAX_GCC_DLLS}/libstdc++-6.dll ${NUDAX_GCC_DLLS}/libgcc_s_seh-1.dll
    ${NUDAX_GCC_DLLS}/libssp-0.dll /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
set(NUDAX_TEST_DLLS ${NUDAX_QT_BIN}/Qt6Test.dll)
file(GLOB NUDAX_QT_PLATFORMS ${NUDAX_QT_PREFIX}/plugins/platforms/qwindows.dll ${NUDAX_QT_PREFIX}/plugins/platforms/qoffscreen.dll)
file(GLOB NUDAX_QT_STYLES ${NUDAX_QT_PREFIX}/plugins/styles/*.dll)
add_custom_command(TARGET nudax POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NUDAX_RUNTIME_DLLS} ${NUDAX_TEST_DLLS} $<TARGET_FILE_DIR:nudax>
                   COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:nudax>/platforms $<TARGET_FILE_DIR:nudax>/styles
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NUDAX_QT_PLATFORMS} $<TARGET_FILE_DIR:nudax>/platforms
                   VERBATIM)
if(NUDAX_QT_STYLES)
  add_custom_command(TARGET nudax POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NUDAX_QT_STYLES}
                     $<TARGET_FILE_DIR:nudax>/styles VERBATIM)
endif()

install(TARGETS nudax RUNTIME DESTINATION .)
install(FILES ${NUDAX_RUNTIME_DLLS} DESTINATION .)
install(FILES ${NUDAX_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms)
if(NUDAX_QT_STYLES)
  install(FILES ${NUDAX_QT_STYLES} DESTINATION styles)
endif()
install(FILES resources/package/copyright DESTINATION . RENAME copyright.txt)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Nudax)
set(CPACK_PACKAGE_VENDOR "Nudax developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text editor and browser of local files joined by Html links")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Nudax)
set(CPACK_PACKAGE_FILE_NAME nudax-${PROJECT_VERSION}-windows-x64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/resources/package/copyright)
set(CPACK_NSIS_PACKAGE_NAME Nudax)
set(CPACK_NSIS_DISPLAY_NAME Nudax)
set(CPACK_NSIS_INSTALLED_ICON_NAME nudax.exe)
set(CPACK_NSIS_MUI_ICON ${NUDAX_ICO})
set(CPACK_NSIS_MUI_UNIICON ${NUDAX_ICO})
set(CPACK_NSIS_URL_INFO_ABOUT ${NUDAX_HOMEPAGE})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer, as the program is: it runs on a wine without 32-bit support too.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The Start menu entry.
set(CPACK_PACKAGE_EXECUTABLES nudax Nudax)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
include(CPack)

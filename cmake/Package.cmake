# What is installed (the program, its desktop entry, icons, store metadata, manual page, copyright
# and changelog) and the Debian package made of it: `cpack -G DEB` in the build folder.

# The release's version and date come from the changelog's first entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/package/changelog changelog)
list(GET changelog 0 first_entry)
if(NOT first_entry MATCHES "^nudax \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "resources/package/changelog begins with '${first_entry}', not version ${PROJECT_VERSION}")
endif()
foreach(line IN LISTS changelog)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(LENGTH "${day}" n)
    if(n EQUAL 1)
      set(day 0${day})
    endif()
    if(month LESS 10)
      set(month 0${month})
    endif()
    set(NUDAX_RELEASE_DATE ${year}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT NUDAX_RELEASE_DATE)
  message(FATAL_ERROR "resources/package/changelog: no date in its first entry")
endif()

string(REPLACE "https://github.com/" "https://raw.githubusercontent.com/" NUDAX_HOMEPAGE_RAW ${NUDAX_HOMEPAGE})
string(APPEND NUDAX_HOMEPAGE_RAW /main)
configure_file(resources/nudax.metainfo.xml.in ${PROJECT_BINARY_DIR}/${NUDAX_APP_ID}.metainfo.xml @ONLY)
configure_file(resources/nudax.1.in ${PROJECT_BINARY_DIR}/package/source/nudax.1 @ONLY)

# Debian keeps manual pages and changelogs compressed, without a time stamp in the gzip header.
find_program(NUDAX_GZIP gzip REQUIRED)
set(NUDAX_COMPRESSED)
foreach(source ${PROJECT_BINARY_DIR}/package/source/nudax.1 ${PROJECT_SOURCE_DIR}/resources/package/changelog)
  get_filename_component(name ${source} NAME)
  set(out ${PROJECT_BINARY_DIR}/package/${name}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/package/${name}
    COMMAND ${NUDAX_GZIP} -9nf ${PROJECT_BINARY_DIR}/package/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND NUDAX_COMPRESSED ${out})
endforeach()
add_custom_target(nudax_package_files ALL DEPENDS ${NUDAX_COMPRESSED})

install(TARGETS nudax RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/nudax.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${NUDAX_APP_ID}.desktop)
install(FILES ${PROJECT_BINARY_DIR}/${NUDAX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/package/nudax.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/package/copyright ${PROJECT_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nudax)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nudax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Nudax developers")
set(CPACK_PACKAGE_CONTACT "Nudax developers <nudax@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text editor and browser of local files joined by Html links")
set(CPACK_PACKAGE_DESCRIPTION [[
Nudax edits text files exactly: every byte of a file, CR LF, lone CR and
NUL included, comes back as it was when it is saved unchanged, whatever
the file's size. It doubles as a browser for local files joined by Html
links: a click on a link opens its target, Previous file and Next file
page through the targets of a page, Go up one level returns to the page.
.
It converts texts and whole files between Dos and Unix line ends, inserts
links to chosen files, removes Html tags, deletes links to missing files,
finds and replaces, prints with word wrap, and handles files dropped on
its window as its drop mode says.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageFolders.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NUDAX_HOMEPAGE})
# The libraries it links are found by dpkg-shlibdeps; Qt's window-system plugins it loads at start.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Without these Hebrew, Arabic, the Indic scripts, CJK and emoji show as boxes, and the toolbar its
# own drawn pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji, adwaita-icon-theme")
include(CPack)

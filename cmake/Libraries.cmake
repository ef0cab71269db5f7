# The libraries of the core, as nudax::<name> targets: through pkg-config on Debian; when cross-
# building for Windows, from the prefixes that scripts/build-windows.sh built them into (found
# through CMAKE_FIND_ROOT_PATH), linked statically.
if(CMAKE_CROSSCOMPILING)
  # Unicode's character boundaries, widths and case mapping.
  find_path(NUDAX_UTF8PROC_INCLUDE utf8proc.h REQUIRED)
  find_library(NUDAX_UTF8PROC_LIBRARY NAMES libutf8proc.a utf8proc REQUIRED)
  add_library(nudax::utf8proc STATIC IMPORTED)
  set_target_properties(nudax::utf8proc PROPERTIES IMPORTED_LOCATION ${NUDAX_UTF8PROC_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${NUDAX_UTF8PROC_INCLUDE}
                        INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
  # The bidirectional algorithm, where it was built: nudax::fribidi for the code that uses it.
  find_path(NUDAX_FRIBIDI_INCLUDE fribidi.h PATH_SUFFIXES fribidi)
  find_library(NUDAX_FRIBIDI_LIBRARY NAMES libfribidi.a fribidi)
  if(NUDAX_FRIBIDI_INCLUDE AND NUDAX_FRIBIDI_LIBRARY)
    add_library(nudax::fribidi STATIC IMPORTED)
    set_target_properties(nudax::fribidi PROPERTIES IMPORTED_LOCATION ${NUDAX_FRIBIDI_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${NUDAX_FRIBIDI_INCLUDE}
                          INTERFACE_COMPILE_DEFINITIONS FRIBIDI_LIB_STATIC)
  endif()
else()
  # Debian libutf8proc-dev.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
  add_library(nudax::utf8proc ALIAS PkgConfig::UTF8PROC)
endif()

# utf8proc, Unicode's character boundaries, widths and case mapping, as nudax::utf8proc: through
# pkg-config on Debian; when cross-building for Windows, from the prefix that
# scripts/build-windows.sh built it into (found through CMAKE_FIND_ROOT_PATH), linked statically.
if(CMAKE_CROSSCOMPILING)
  # Unicode's character boundaries, widths and case mapping.
  find_path(NUDAX_UTF8PROC_INCLUDE utf8proc.h REQUIRED)
  find_library(NUDAX_UTF8PROC_LIBRARY NAMES libutf8proc.a utf8proc REQUIRED)
  add_library(nudax::utf8proc STATIC IMPORTED)
  set_target_properties(nudax::utf8proc PROPERTIES IMPORTED_LOCATION ${NUDAX_UTF8PROC_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${NUDAX_UTF8PROC_INCLUDE}
                        INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
else()
  # Debian libutf8proc-dev.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
  add_library(nudax::utf8proc ALIAS PkgConfig::UTF8PROC)
endif()

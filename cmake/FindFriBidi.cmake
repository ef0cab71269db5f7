# GNU FriBidi, the order of right-to-left text (Debian libfribidi-dev). Found through pkg-config
# where it answers, else by its header and library alone, so a cross build points at its own copy
# with -DFriBidi_ROOT=<prefix> (or FriBidi_INCLUDE_DIR and FriBidi_LIBRARY). Defines FriBidi::FriBidi.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND AND NOT FriBidi_ROOT)
  pkg_check_modules(PC_FRIBIDI QUIET fribidi)
endif()
find_path(FriBidi_INCLUDE_DIR fribidi.h HINTS ${PC_FRIBIDI_INCLUDE_DIRS} PATH_SUFFIXES fribidi)
find_library(FriBidi_LIBRARY NAMES fribidi libfribidi HINTS ${PC_FRIBIDI_LIBRARY_DIRS})
set(FriBidi_VERSION ${PC_FRIBIDI_VERSION})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(FriBidi REQUIRED_VARS FriBidi_LIBRARY FriBidi_INCLUDE_DIR VERSION_VAR FriBidi_VERSION)
mark_as_advanced(FriBidi_INCLUDE_DIR FriBidi_LIBRARY)

if(FriBidi_FOUND AND NOT TARGET FriBidi::FriBidi)
  add_library(FriBidi::FriBidi UNKNOWN IMPORTED)
  set_target_properties(FriBidi::FriBidi PROPERTIES IMPORTED_LOCATION "${FriBidi_LIBRARY}"
                                                    INTERFACE_INCLUDE_DIRECTORIES "${FriBidi_INCLUDE_DIR}")
  # A static copy (a cross build's) exports its functions without the import attribute.
  if(FriBidi_LIBRARY MATCHES "\\.a$")
    set_property(TARGET FriBidi::FriBidi PROPERTY INTERFACE_COMPILE_DEFINITIONS FRIBIDI_LIB_STATIC)
  endif()
endif()

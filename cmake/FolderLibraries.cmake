# One static library a folder of src/, ground floor first: nudax_<folder>, linked only to the
# folder below it, and nudax_<folder>_qt for its qt/ part, linked to its own folder and to the qt/
# part below. A call that runs up a layer then has nothing to resolve against: each library is
# also linked whole, with only what it stands on, into a small program of its own (link_check_*,
# built with everything else), whose link fails on the first symbol of a folder above.
#
# The order is the layer check's own (scripts/check-layers.sh), read from its one line.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh NUDAX_ORDER_LINE REGEX "^order=\\(")
string(REGEX REPLACE "^order=\\((.*)\\)$" "\\1" NUDAX_FOLDERS "${NUDAX_ORDER_LINE}")
separate_arguments(NUDAX_FOLDERS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh)

set(NUDAX_SRC ${PROJECT_SOURCE_DIR}/src)
set(NUDAX_LINK_CHECK_MAIN ${PROJECT_SOURCE_DIR}/cmake/LinkCheck.cpp)

# Links a library whole, with what it links, into a program that is never run.
function(nudax_add_link_check library)
  add_executable(link_check_${library} ${NUDAX_LINK_CHECK_MAIN})
  target_link_libraries(link_check_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()

# Every toolkit-free source, for the builds that take them as one (the fuzz targets).
set(NUDAX_CORE_SOURCES)
set(below)
set(below_qt)
foreach(folder IN LISTS NUDAX_FOLDERS)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${NUDAX_SRC}/${folder}/*.cpp)
  set(qt_sources ${sources})
  list(FILTER sources EXCLUDE REGEX "^${NUDAX_SRC}/${folder}/qt/")
  list(FILTER qt_sources INCLUDE REGEX "^${NUDAX_SRC}/${folder}/qt/")
  # One side of the platform layer: win32/ for Windows, posix/ for every other system.
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "^${NUDAX_SRC}/platform/posix/")
  else()
    list(FILTER sources EXCLUDE REGEX "^${NUDAX_SRC}/platform/win32/")
  endif()
  # The program's entry is the program's own, not its top library's.
  list(FILTER qt_sources EXCLUDE REGEX "^${NUDAX_SRC}/app/qt/main\\.cpp$")
  list(APPEND NUDAX_CORE_SOURCES ${sources})

  set(library nudax_${folder})
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${NUDAX_SRC})
  target_link_libraries(${library} PUBLIC ${below})
  nudax_add_link_check(${library})
  set(below ${library})

  if(NUDAX_GUI AND qt_sources)
    file(GLOB_RECURSE qt_headers CONFIGURE_DEPENDS ${NUDAX_SRC}/${folder}/qt/*.h)
    add_library(${library}_qt STATIC ${qt_sources} ${qt_headers})
    set_target_properties(${library}_qt PROPERTIES AUTOMOC ON)
    target_link_libraries(${library}_qt PUBLIC ${library} ${below_qt} Qt6::Widgets Qt6::PrintSupport)
    nudax_add_link_check(${library}_qt)
    set(below_qt ${library}_qt)
  endif()
endforeach()

# What the folders need from outside, given to the lowest that needs it.
target_link_libraries(nudax_platform PUBLIC nudax::utf8proc)
target_link_libraries(nudax_text PUBLIC FriBidi::FriBidi)
if(WIN32)
  # The shell's Recycle Bin; Windows 10's file calls (renames with POSIX semantics).
  target_link_libraries(nudax_platform PUBLIC shell32)
  target_compile_definitions(nudax_base PUBLIC _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX
                                               WIN32_LEAN_AND_MEAN)
endif()

# The whole program without its window, and with it: what the tests and the benchmarks link.
add_library(nudax_core INTERFACE)
target_link_libraries(nudax_core INTERFACE ${below})
if(NUDAX_GUI)
  add_library(nudax_qt INTERFACE)
  target_link_libraries(nudax_qt INTERFACE ${below_qt})
endif()

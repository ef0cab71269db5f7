# The program's icon at every size the desktop asks for, drawn at build time from its one SVG with
# rsvg-convert (Debian librsvg2-bin): installed into the hicolor theme and compiled into the
# program as its window icon.
find_program(NUDAX_RSVG_CONVERT rsvg-convert REQUIRED
             DOC "rsvg-convert (Debian librsvg2-bin) draws the icons from resources/icons/nudax.svg")
set(NUDAX_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/nudax.svg)
set(NUDAX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(NUDAX_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(NUDAX_ICON_PNGS)
foreach(size IN LISTS NUDAX_ICON_SIZES)
  set(png ${NUDAX_ICON_DIR}/hicolor/${size}x${size}/apps/nudax.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NUDAX_ICON_DIR}/hicolor/${size}x${size}/apps
    COMMAND ${NUDAX_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${NUDAX_ICON_SVG}
    DEPENDS ${NUDAX_ICON_SVG}
    COMMENT "Drawing the ${size} pixel icon"
    VERBATIM)
  list(APPEND NUDAX_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${NUDAX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Adds the icons to a target's resources, as :/icons/hicolor/<size>x<size>/apps/nudax.png.
function(nudax_add_icon_resources target)
  qt_add_resources(${target} nudax_icons PREFIX /icons BASE ${NUDAX_ICON_DIR} FILES ${NUDAX_ICON_PNGS})
endfunction()

# The desktop install (cmake --install, and the .deb of `make package`): the programs, the
# content beside them in share/, a .desktop launcher, hicolor icons drawn by curbside-icon, man
# pages written by help2man from each program's --help, and AppStream metainfo.
set(curbside_share "${CMAKE_INSTALL_DATADIR}/${CURBSIDE_DATA_NAME}")

install(TARGETS curbside curbside-sim curbside-soak RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${curbside_share}/content")

configure_file("${PROJECT_SOURCE_DIR}/packaging/curbside-kitchen.desktop.in"
               "${CMAKE_BINARY_DIR}/packaging/${CURBSIDE_APP_ID}.desktop" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/curbside-kitchen.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/packaging/${CURBSIDE_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${CURBSIDE_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/packaging/${CURBSIDE_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icons: the same drawing the window shows, at the theme's sizes.
set(curbside_icon_dir "${CMAKE_BINARY_DIR}/packaging/icons/hicolor")
set(curbside_icons "")
foreach(size 16 24 32 48 64 128 256)
  list(APPEND curbside_icons "${curbside_icon_dir}/${size}x${size}/apps/${CURBSIDE_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${curbside_icons}
                   COMMAND curbside-icon "${curbside_icon_dir}" "${CURBSIDE_APP_ID}"
                   DEPENDS curbside-icon
                   COMMENT "Drawing the hicolor icons"
                   VERBATIM)
add_custom_target(curbside_icons ALL DEPENDS ${curbside_icons})
install(DIRECTORY "${curbside_icon_dir}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# Man pages (section 6, games) from --help and --version, gzipped as Debian ships them.
find_program(CURBSIDE_HELP2MAN help2man DOC "help2man, which writes the man pages (make deps)")
if(NOT CURBSIDE_HELP2MAN)
  message(FATAL_ERROR "help2man not found: install the help2man package (make deps)")
endif()
set(curbside_man_pages "")
set(curbside_man_name "an idle restaurant game")
set(curbside-sim_man_name "the balance simulator of Curbside Kitchen")
set(curbside-soak_man_name "long runs of every level, checking the invariants of the game")
foreach(program curbside curbside-sim curbside-soak)
  set(page "${CMAKE_BINARY_DIR}/packaging/man/${program}.6")
  add_custom_command(OUTPUT "${page}.gz"
                     COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging/man"
                     COMMAND "${CURBSIDE_HELP2MAN}" --no-info --no-discard-stderr --section 6
                             --source "Curbside Kitchen" --name "${${program}_man_name}" --output "${page}" "$<TARGET_FILE:${program}>"
                     COMMAND gzip -9nf "${page}"
                     DEPENDS ${program}
                     COMMENT "Writing the man page of ${program}"
                     VERBATIM)
  list(APPEND curbside_man_pages "${page}.gz")
endforeach()
add_custom_target(curbside_man_pages ALL DEPENDS ${curbside_man_pages})
install(FILES ${curbside_man_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# `make package`: a .deb of the above, under /usr.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${CURBSIDE_DATA_NAME}")
set(CPACK_PACKAGE_VENDOR "Curbside Kitchen")
set(CPACK_PACKAGE_CONTACT "Curbside Kitchen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle restaurant game: run a food stall on a busy street")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The renderer reads its font from the system at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

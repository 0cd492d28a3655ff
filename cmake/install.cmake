# Installing Solvardo as a desktop program: both editions and their render tools, a menu entry
# for each edition, icons made from the program's own picture, manual pages, the AppStream
# description and the copyright notice.
include(GNUInstallDirs)

set(SOLVARDO_APP_ID org.solvardo.Solvardo)
set(SOLVARDO_RELEASE_DATE 2026-12-22)
set(SOLVARDO_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 12:00:00 +0000")
set(SOLVARDO_MAINTAINER "Solvardo developers <solvardo@example.org>"
    CACHE STRING "Maintainer named in the package and its changelog")

set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_CURRENT_BINARY_DIR}/packaging)

install(TARGETS solvaren-render solvarnl-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(SOLVARDO_DESKTOP)
    install(TARGETS solvaren solvarnl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${packaging}/org.solvardo.solvaren.desktop ${packaging}/org.solvardo.solvarnl.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    configure_file(${packaging}/${SOLVARDO_APP_ID}.metainfo.xml.in
                   ${staged}/${SOLVARDO_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${staged}/${SOLVARDO_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Icons: a square of the terrestrial latitudes view, as the English render tool draws it, shrunk
# to each of the usual sizes.
add_executable(solvardo-make-icon tools/make_icon.cpp)
target_link_libraries(solvardo-make-icon PRIVATE PNG::PNG)

set(icon_keys "T{WAIT 3}")
set(icon_square 98 35 370) # x, y and side in pixels: the Earth with both observers
set(icon_picture ${staged}/icon-picture.png)
add_custom_command(OUTPUT ${icon_picture}
                   COMMAND solvaren-render --keys ${icon_keys} --png ${icon_picture}
                   DEPENDS solvaren-render
                   COMMENT "Drawing the screen the icons are cut from"
                   VERBATIM)
set(icons)
foreach(size 16 32 48 64 128 256)
    set(icon ${staged}/icons/${size}x${size}/solvardo.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}x${size}
                       COMMAND solvardo-make-icon ${icon_picture} ${icon_square} ${size}
                               ${icon}
                       DEPENDS solvardo-make-icon ${icon_picture}
                       VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages, compressed without a time stamp so that every build gives the same bytes. One
# page describes both editions; the Dutch names point at it.
set(manuals)
file(MAKE_DIRECTORY ${staged}/man)
foreach(base solvaren solvaren-render)
    set(page ${base}.1)
    configure_file(${packaging}/${page}.in ${staged}/man/${page} @ONLY)
    add_custom_command(OUTPUT ${staged}/man/${page}.gz
                       COMMAND gzip -9nkf ${staged}/man/${page}
                       DEPENDS ${staged}/man/${page}
                       VERBATIM)
    list(APPEND manuals ${staged}/man/${page}.gz)
    string(REPLACE solvaren solvarnl dutch_page ${page})
    file(CREATE_LINK ${page}.gz ${staged}/man/${dutch_page}.gz SYMBOLIC)
    if(SOLVARDO_DESKTOP OR base STREQUAL solvaren-render)
        install(FILES ${staged}/man/${page}.gz ${staged}/man/${dutch_page}.gz
                DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()

# Copyright notice and changelog, where Debian keeps them.
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)
add_custom_command(OUTPUT ${staged}/changelog.gz
                   COMMAND gzip -9nkf ${staged}/changelog
                   DEPENDS ${staged}/changelog
                   VERBATIM)
install(FILES ${packaging}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(solvardo_install_files ALL DEPENDS ${icons} ${manuals} ${staged}/changelog.gz)

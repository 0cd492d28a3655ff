# Installing Solvardo as a desktop program: every edition and its render tool, a menu entry
# for each edition, the icons (cmake/icons.cmake), manual pages, the AppStream
# description and the copyright notice.
include(GNUInstallDirs)

set(SOLVARDO_APP_ID org.solvardo.Solvardo)
set(SOLVARDO_RELEASE_DATE 2026-12-22)
set(SOLVARDO_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 12:00:00 +0000")
set(SOLVARDO_RELEASE_EPOCH 1797940800) # the same moment in seconds since 1970
set(SOLVARDO_MAINTAINER "Solvardo developers <solvardo@example.org>"
    CACHE STRING "Maintainer named in the package and its changelog")

# The same folder modes whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# Every edition of the list (text/editions.cmake): its program, its render tool, its menu entry.
set(installed_programs "")
set(SOLVARDO_METAINFO_PROGRAMS "")
set(SOLVARDO_METAINFO_LANGUAGES "")
set(metainfo_binaries "")
foreach(edition IN LISTS SOLVARDO_EDITION_CODES)
    list(APPEND installed_programs solvar${edition}-render)
    if(SOLVARDO_DESKTOP)
        list(APPEND installed_programs solvar${edition})
        install(FILES ${packaging}/org.solvardo.solvar${edition}.desktop
                DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    endif()
    string(APPEND SOLVARDO_METAINFO_PROGRAMS
           "  <launchable type=\"desktop-id\">org.solvardo.solvar${edition}.desktop</launchable>\n")
    string(APPEND metainfo_binaries "    <binary>solvar${edition}</binary>\n"
                                    "    <binary>solvar${edition}-render</binary>\n")
    string(APPEND SOLVARDO_METAINFO_LANGUAGES "    <lang>${edition}</lang>\n")
endforeach()
string(APPEND SOLVARDO_METAINFO_PROGRAMS "  <provides>\n${metainfo_binaries}  </provides>\n")
install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(SOLVARDO_DESKTOP)
    configure_file(${packaging}/${SOLVARDO_APP_ID}.metainfo.xml.in
                   ${staged}/${SOLVARDO_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${staged}/${SOLVARDO_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# A stripped installation (the package, `cmake --install --strip`) also leaves out the compilers'
# notes, as Debian's packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program ${installed_programs})
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                    --remove-section=.note
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

# Manual pages, compressed without a time stamp so that every build gives the same bytes. The
# English page of the desktop programs describes every edition; each other edition has a page of
# its own in its language, which it shows in every language and which that language's settings
# find under its code. One page describes every render tool; the other tools' names point at it.
set(manuals)
file(MAKE_DIRECTORY ${staged}/man)
set(render_pages ${staged}/man/solvaren-render.1.gz)
foreach(base ${SOLVARDO_EDITION_CODES} en-render)
    set(page solvar${base}.1)
    configure_file(${packaging}/${page}.in ${staged}/man/${page} @ONLY)
    add_custom_command(OUTPUT ${staged}/man/${page}.gz
                       COMMAND gzip -9nkf ${staged}/man/${page}
                       DEPENDS ${staged}/man/${page}
                       VERBATIM)
    list(APPEND manuals ${staged}/man/${page}.gz)
    if(SOLVARDO_DESKTOP AND NOT base STREQUAL "en-render")
        install(FILES ${staged}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
        if(NOT base MATCHES "^en")
            install(FILES ${staged}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${base}/man1)
        endif()
    endif()
    if(NOT base MATCHES "^en")
        file(CREATE_LINK solvaren-render.1.gz ${staged}/man/solvar${base}-render.1.gz SYMBOLIC)
        list(APPEND render_pages ${staged}/man/solvar${base}-render.1.gz)
    endif()
endforeach()
install(FILES ${render_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Copyright notice and changelog, where Debian keeps them.
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)
add_custom_command(OUTPUT ${staged}/changelog.gz
                   COMMAND gzip -9nkf ${staged}/changelog
                   DEPENDS ${staged}/changelog
                   VERBATIM)
install(FILES ${packaging}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The German and French words that lintian's English spelling list would take for typos.
install(FILES ${packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME solvardo)

add_custom_target(solvardo_install_files ALL DEPENDS ${manuals} ${staged}/changelog.gz)

# Installing Solvardo as a desktop program: both editions and their render tools, a menu entry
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

install(TARGETS solvaren-render solvarnl-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(installed_programs solvaren-render solvarnl-render)
if(SOLVARDO_DESKTOP)
    install(TARGETS solvaren solvarnl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND installed_programs solvaren solvarnl)
    install(FILES ${packaging}/org.solvardo.solvaren.desktop ${packaging}/org.solvardo.solvarnl.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
# English page of the desktop programs describes both editions; solvarnl has a Dutch page of its
# own, which it shows in every language and which Dutch settings find under nl. One page
# describes both render tools; the Dutch tool's name points at it.
set(manuals)
file(MAKE_DIRECTORY ${staged}/man)
foreach(base solvaren solvarnl solvaren-render)
    set(page ${base}.1)
    configure_file(${packaging}/${page}.in ${staged}/man/${page} @ONLY)
    add_custom_command(OUTPUT ${staged}/man/${page}.gz
                       COMMAND gzip -9nkf ${staged}/man/${page}
                       DEPENDS ${staged}/man/${page}
                       VERBATIM)
    list(APPEND manuals ${staged}/man/${page}.gz)
endforeach()
file(CREATE_LINK solvaren-render.1.gz ${staged}/man/solvarnl-render.1.gz SYMBOLIC)
install(FILES ${staged}/man/solvaren-render.1.gz ${staged}/man/solvarnl-render.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(SOLVARDO_DESKTOP)
    install(FILES ${staged}/man/solvaren.1.gz ${staged}/man/solvarnl.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${staged}/man/solvarnl.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/nl/man1)
endif()

# Copyright notice and changelog, where Debian keeps them.
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)
add_custom_command(OUTPUT ${staged}/changelog.gz
                   COMMAND gzip -9nkf ${staged}/changelog
                   DEPENDS ${staged}/changelog
                   VERBATIM)
install(FILES ${packaging}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(solvardo_install_files ALL DEPENDS ${manuals} ${staged}/changelog.gz)

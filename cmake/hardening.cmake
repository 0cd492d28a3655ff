# Release builds carry the hardening Debian builds its packages with: the flags dpkg-buildflags
# gives for this distribution with every hardening feature on (fortified functions, the stack
# protector, read-only relocations bound at start-up), or where it is missing the same flags
# written out. Its -g and -O2 are left to the build type. The source and build folders are mapped
# to fixed names, so that builds of the same source in any two folders give the same programs.
option(SOLVARDO_HARDEN "Release builds with Debian's hardening flags" ON)

if(SOLVARDO_HARDEN AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT SOLVARDO_SANITIZE
   AND NOT SOLVARDO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
    set(hardening_compile)
    set(hardening_link)
    if(DPKG_BUILDFLAGS)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                    ${DPKG_BUILDFLAGS} --get ${kind}
                            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                            COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(FILTER flags EXCLUDE REGEX "^-g$|^-O[0-9sgz]?$|^-f(file|debug|macro)-prefix-map=")
            if(kind STREQUAL LDFLAGS)
                list(APPEND hardening_link ${flags})
            else()
                list(APPEND hardening_compile ${flags})
            endif()
        endforeach()
    else()
        set(hardening_compile -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
                              -Wformat -Werror=format-security)
        set(hardening_link -Wl,-z,relro -Wl,-z,now)
    endif()
    message(STATUS "Hardening: ${hardening_compile} ${hardening_link}")
    add_compile_options(${hardening_compile})
    add_link_options(${hardening_link})
    # The build folder is usually inside the source folder: it comes last, and so is matched first.
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()

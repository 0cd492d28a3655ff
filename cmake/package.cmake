# The Debian package, built by CPack from the install rules: `cpack -G DEB` in the build folder
# writes solvardo_<version>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solvardo)
set(CPACK_PACKAGE_VENDOR "Solvardo developers")
set(CPACK_PACKAGE_CONTACT "${SOLVARDO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching program on the geometry of the Earth, the sky and the Sun")
set(CPACK_PACKAGE_DESCRIPTION
    "Solvardo draws, for a latitude that the teacher or the student chooses, a
cross-section of the Earth with the horizon of an observer there, the celestial
vault with the horizon, the equator and the Sun's paths on the longest and the
shortest day, and the Sun's daily path swept through the seasons. It is driven
entirely from the keyboard and shows a 640 x 480 picture in 16 colours.

The package holds the English edition (solvaren), the Dutch edition (solvarnl)
and their render tools (solvaren-render, solvarnl-render), which run the
program without a window on scripted keys and write its picture, text and
sound to files.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SOLVARDO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link, found by dpkg-shlibdeps (dpkg-dev) where it is available;
# CPack calls it only with the file utility at hand.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE_UTILITY file)
if(DPKG_SHLIBDEPS AND FILE_UTILITY)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libpng16-16, libsdl2-2.0-0")
endif()

# The time stamps inside the package: see package_epoch.cmake, which cpack reads.
set(CPACK_SOLVARDO_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
set(CPACK_SOLVARDO_RELEASE_EPOCH "${SOLVARDO_RELEASE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package_epoch.cmake")

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build[^/]*/" "/out/")
include(CPack)

# The program's icons: a square of the terrestrial latitudes view, as the English render tool
# draws it, shrunk to each of the usual sizes for the desktop's menu, and at 64 pixels built into
# the desktop programs as their window's icon.
include(GNUInstallDirs)
set(icon_folder ${CMAKE_CURRENT_BINARY_DIR}/packaging)

find_package(PNG REQUIRED)
add_executable(solvardo-make-icon ${PROJECT_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(solvardo-make-icon PRIVATE PNG::PNG)

include(${CMAKE_CURRENT_LIST_DIR}/icon_source.cmake)
set(icon_picture ${icon_folder}/icon-picture.png)
solvardo_icon_picture(solvaren-render ${icon_picture} "Drawing the screen the icons are cut from")
# One target draws the picture and the icon targets wait for it: a Makefile build would otherwise
# give each icon target its own copy of the drawing rule, and two copies running side by side race
# for the one file.
add_custom_target(solvardo_icon_picture DEPENDS ${icon_picture})
set(icons)
foreach(size 16 32 48 64 128 256)
    set(icon ${icon_folder}/icons/${size}x${size}/solvardo.png)
    solvardo_cut_icon(solvardo-make-icon ${icon_picture} ${size} ${icon})
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(solvardo_icons ALL DEPENDS ${icons})
add_dependencies(solvardo_icons solvardo_icon_picture)

# The window's icon, which platform/desktop/window_icon.cpp includes from this folder.
if(SOLVARDO_DESKTOP)
    set(window_icon ${icon_folder}/window_icon.inc)
    solvardo_cut_icon(solvardo-make-icon ${icon_picture} 64 ${window_icon})
    add_custom_target(solvardo_window_icon DEPENDS ${window_icon})
    add_dependencies(solvardo_window_icon solvardo_icon_picture)
    set(SOLVARDO_WINDOW_ICON_FOLDER ${icon_folder})
endif()

# Where every icon of Solvardo is cut from: a square of the terrestrial latitudes view, as the
# English render tool draws it (the desktop package and the web app use the same).
set(icon_keys "T{WAIT 3}")
set(icon_square 98 35 370) # x, y and side in pixels: the Earth with both observers

# Draws the picture the icons are cut from into `picture` with the render tool `render` (a target
# or a path).
function(solvardo_icon_picture render picture comment)
    add_custom_command(OUTPUT ${picture}
                       COMMAND ${render} --keys ${icon_keys} --png ${picture}
                       DEPENDS ${render}
                       COMMENT "${comment}"
                       VERBATIM)
endfunction()

# Cuts the icon of `size` pixels out of `picture` into `icon` with the icon maker `make_icon`: a
# PNG image, or for a name ending in .inc the RGBA bytes as C array elements.
function(solvardo_cut_icon make_icon picture size icon)
    get_filename_component(folder ${icon} DIRECTORY)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${make_icon} ${picture} ${icon_square} ${size} ${icon}
                       DEPENDS ${make_icon} ${picture}
                       VERBATIM)
endfunction()

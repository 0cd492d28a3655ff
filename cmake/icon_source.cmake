# Where every icon of Solvardo is cut from: a square of the terrestrial latitudes view, as the
# English render tool draws it (the desktop package and the web app use the same).
set(icon_keys "T{WAIT 3}")
set(icon_square 98 35 370) # x, y and side in pixels: the Earth with both observers

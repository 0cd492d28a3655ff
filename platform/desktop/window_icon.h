// The window's icon: the package's icon (a square of the terrestrial latitudes view, made at build
// time from the render tool's picture), built into the program so that it shows also when the
// program is run from its build folder.
#pragma once

#include <SDL.h>

void set_window_icon(SDL_Window* window);

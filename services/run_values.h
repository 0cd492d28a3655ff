// The values the whole run shares, alive from start-up to the end: the shell sets them, the views
// read them. Below both, so that no view needs the shell.
#pragma once

// Inclination between the equator and the ecliptic, degrees: 23.5 at start-up, changed only by
// the tilt setting.
extern float tilt;
// 4 x arc tangent of 1, in single precision, computed at start-up.
extern float pi;

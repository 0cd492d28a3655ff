// The sound library's own messages on standard error.
//
// On Linux SDL plays through ALSA, whose library prints its errors to standard error itself:
// on a machine without any sound device, opening one prints eight lines of its configuration
// errors. The program is silent by design when there is no device, so those lines say nothing
// that a user could act on and are dropped.
#pragma once

// Sends ALSA's error messages nowhere, if the ALSA library is there at all (SDL loads it only
// when it plays through it). Call before SDL opens sound; calling it again changes nothing.
void drop_sound_library_messages();

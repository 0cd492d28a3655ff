// The desktop window as the program's device: the picture in a window, keys from the keyboard,
// tunes on the sound card, and the program clock from the system clock. The desktop programs'
// main is all that uses it.
#pragma once

#include "platform/scaling/window_scaling.h"
#include "services/backend.h"

#include <cstdint>
#include <memory>
#include <string>

class DesktopBackend : public Backend {
  public:
    // Shows the picture as it stands and keeps the window up for `duration_us`, or until a key is
    // pressed or the window is closed. For the last screen of a program that was stopped.
    virtual void hold_final_frame(std::int64_t duration_us) = 0;
};

// Opens the window with this title, showing the picture as `scaling` says; sound if a device is
// there, silence if not. Closing the window ends the program with status 0 (ProgramExit from the
// waiting operation). When no window can be opened: nullptr, and `error` says what is missing.
std::unique_ptr<DesktopBackend> open_desktop_backend(const char* title, Scaling scaling,
                                                     std::string& error);

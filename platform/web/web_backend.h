// The browser page as the program's device: the picture on a canvas, keys from the page's
// keyboard events, tunes through Web Audio, and the program clock from the browser's clock. Every
// wait hands control back to the browser, so the page stays responsive and idle.
#pragma once

#include "services/backend.h"

#include <memory>

class WebBackend : public Backend {
  public:
    // Shows the picture as it stands, without the line-input cursor: the last screen of a run,
    // which may have been drawn after the last wait.
    virtual void present_final_frame() = 0;
};

// Starts listening to the page's keyboard. One backend a page.
std::unique_ptr<WebBackend> open_web_backend();

// Shows the picture in the colour-safe palette, or in the standard one, from now on: the picture
// on show is presented again at once. Does nothing before the backend is open, which takes the
// page's choice itself.
void web_choose_colours(bool colour_safe);

// Ends the open backend's wait as a key would: keys or a break arrived from elsewhere on the page
// (its on-screen keys). Does nothing before the backend is open.
void web_input_arrived();

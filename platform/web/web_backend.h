// The browser page as the program's device: the picture on a canvas, keys from the page's
// keyboard events, tunes through Web Audio, and the program clock from the browser's clock. Every
// wait hands control back to the browser, so the page stays responsive and idle.
#pragma once

#include "services/backend.h"

#include <cstdint>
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
// on show is painted again at once, also after the run. The first colours are the page's choice
// when the program starts.
void web_choose_colours(bool colour_safe);

// Ends the open backend's wait as a key would: keys or a break arrived from elsewhere on the page
// (its on-screen keys). Does nothing before the backend is open.
void web_input_arrived();
// The page gave the canvas a new size: the picture on show is painted anew at that size, also
// after the run (nothing before the first present).
void web_canvas_resized();
// The picture on show at its own 640 x 480, as red, green, blue and alpha bytes (blank before the
// first present); valid until the next call.
const std::uint8_t* web_shown_picture();

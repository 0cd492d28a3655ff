// The browser page as the program's device: the picture on a canvas, keys from the page's
// keyboard events, tunes through Web Audio, and the program clock from the browser's clock. Every
// wait hands control back to the browser, so the page stays responsive and idle.
#pragma once

#include "services/backend.h"

#include <memory>

// Starts listening to the page's keyboard. One backend a page.
std::unique_ptr<Backend> open_web_backend();

// The picture as an 8-bit palette PNG: palette index = colour number, in the screen's colours or
// another palette's (the paper's).
#pragma once

#include "platform/headless/headless.h"
#include "platform/output_files/output_file.h"
#include "services/palette.h"

#include <string>

// Writes the 640 x 480 picture, enlarged `scale` times (picture_scale.h); false, with `error`
// set, when the file cannot be written.
// The same into a file opened already, which it commits.
bool write_png(OutputFile& file, const Snapshot& snapshot, std::string& error, int scale = 1,
               const Palette& palette = display_colours);

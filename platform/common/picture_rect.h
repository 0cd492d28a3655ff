// Rectangles of the 640 x 480 picture, and where two pictures differ: what a window repaints and
// what a GIF frame holds.
#pragma once

#include "platform/common/rectangle.h"
#include "services/picture_view.h"

#include <span>
#include <vector>

// The smallest rectangle around all of them; empty ones count for nothing.
PictureRect around(std::span<const PictureRect> areas);

// Where `now` differs from `before` (640 x 480 colour numbers each), as bands of adjacent changed
// rows, added to `areas`: a blinking text column changes a few cells on many rows, which one
// rectangle around them all would paint in vain.
void add_changed_areas(PictureView now, PictureView before, std::vector<PictureRect>& areas);
// The smallest rectangle in which `now` differs from `before`; empty when nothing differs.
PictureRect changed_area(PictureView now, PictureView before);

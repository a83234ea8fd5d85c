#pragma once
// The game's icon, drawn in code at any size: the window shows it and the install's hicolor
// PNGs are written from it, so the desktop's launcher and the window look the same.
#include "platform/FrameImage.h"

namespace platform {

// A `size` x `size` RGBA image: a striped awning over a stall's counter and a coin on a
// rounded teal tile; transparent outside the tile. Sizes below 1 give an empty image.
FrameImage DrawAppIcon(int size);

}  // namespace platform

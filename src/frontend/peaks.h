#pragma once

#include <string>

#include "core/screen.h"
#include "platform/toolkit.h"

// The land peak heights dialog: SLOPEL and SLOPER, the hills left and right
// of the runway, 1 to 4 thousand feet, over a sketch of the land that follows
// the sliders. Every change takes effect at once; OK leads back to the title
// window, the close box and a terminate request to shut-down.
Screen PeakHeights();

// One paint of the peak preview canvas (900 x 280). It first raises a peak
// setting below 1 to 1 and stores it.
void PaintPeakPreview(Gadget canvas);

// The same drawing on the graphics already current, not presented.
void DrawPeakPreview();

// What the sketch writes under a hill: "1000 feet" for the setting 1.
std::string PeakHeightText(int setting);

#pragma once

#include "core/screen.h"

// The airplane design dialog: body colour, the sizes of body, engine, wing
// and tail, one or two wings, with the plan and side views repainted after
// every change. Every change takes effect at once; OK leads back to the title
// window, the close box and a terminate request to shut-down.
Screen BuildPlane();

// The size a size slider's value stores: 5 times the whole part of
// value / 5 + 0.5, the nearest multiple of 5 for every value of its range.
int SnapSize(int sliderValue);

// Draws a design: WINGS, then red, green and blue of COLB (1 to 255 each),
// then PW0, PT0, PB0 and PE0 (65 to 135 in steps of 5), in that order.
void RandomDesign();

#pragma once

// The pixel contact tests that the terrain strip runs right after drawing each
// column: the column's surface bars, placed exactly as they were drawn, against
// the outlines the aircraft stages wrote into the collision layers earlier in
// the frame.

#include "world/world_stages.h"

// One column of the strip as it was just drawn: its terrain column of one lap
// and where its land and sea surfaces lie, in pixels from the strip's origin
// (the screen's left edge, the sea line).
struct StripColumn {
    int index = 0;
    float screenX = 0;
    float landY = 0;
    float seaY = 0;
};

// Runs the column's tests in their order, each under its gate, raising the
// flags in pass.contact and writing JL, LM[0], SCRAPE, DIRT, YY[0], ColProp,
// NOPROP, ContD, DOWN and BUMP as the contacts call for. The surface-bar tests
// use the transform the column's drawing left in force.
//
// The mid-air and battleship tests do not depend on the column, and nothing
// between two columns changes their answer, so they are measured once, in the
// strip's first column, and that answer stands for the rest of the strip.
void ContactTests(PassValues& pass, const StripColumn& column, bool firstColumn);

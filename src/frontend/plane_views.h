#pragma once

#include "platform/toolkit.h"

// One paint of the designer canvas (520 x 572): the plan view above, the
// side view below, and the side view without its tailplane grabbed into
// NavPlane, so the in-flight sprite always matches the design last shown.
void PaintPlaneViews(Gadget canvas);

// The same drawing and grab on the graphics already current, not presented.
void DrawPlaneViews();

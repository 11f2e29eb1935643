#pragma once

#include <cstdint>

#include "platform/toolkit.h"

// One paint of the title window's preview canvas: the designed plane in side
// view with its tailplane and turning propeller. The first paint after an
// opening (Count still 0) draws it opaque and grabs it into NavPlane, so the
// in-flight sprite matches the design also in a run that never opens the
// designer; later paints blend it. `propellerFrame` (0 to 7) belongs to the
// title window's current opening; the paint advances it and adds 1 to Count.
void PaintTitlePreview(Gadget canvas, std::uint8_t& propellerFrame);

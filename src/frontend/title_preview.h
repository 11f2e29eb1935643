#pragma once

#include <cstdint>

#include "platform/toolkit.h"

// One paint of the title window's preview canvas. `propellerFrame` (0 to 7)
// belongs to the title window's current opening; the paint advances it and
// adds 1 to Count.
void PaintTitlePreview(Gadget canvas, std::uint8_t& propellerFrame);

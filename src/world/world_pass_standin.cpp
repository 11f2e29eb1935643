// Stand-in until the world pass lands: the world view above the instrument
// strip, nothing drawn in it yet.
#include "core/state.h"
#include "platform/draw2d.h"
#include "world/world_pass.h"

void DrawTop() { SetViewport(0, 0, GW, GH - 168); }

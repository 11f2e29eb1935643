#pragma once

// The player's sprite for display tests, painted and grabbed into NavPlane as
// the title window's first preview paint does, with the plain GL driver: no
// screen focus, so the side view stands at its own reference point.

#include "assets/images.h"
#include "frontend/plane_paint.h"
#include "platform/draw2d.h"

namespace player_sprite {

// The sprite's rows around the reference point.
constexpr int kHalfHeight = 64;

// Needs a back buffer at least 512 wide and reaching below the reference
// point by half the sprite; clears it. Leaves Xtail where flight hinges the
// tailplane, as the preview's tail drawing does.
inline void PaintNavPlane() {
    SetBlend(MASKBLEND);
    BeginPlanePaint();
    DrawSideView();
    GrabImage(NavPlane, 0, static_cast<int>(kSideOriginY) - kHalfHeight);
    DrawSideTail();
    Cls();
    SetBlend(ALPHABLEND);
    SetTransform(0, 1, 1);
}

}  // namespace player_sprite

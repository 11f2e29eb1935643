#pragma once

// The player's sprite for display tests while the title window's preview does
// not paint it yet: the standard side view assembled from the aircraft parts,
// without its tailplane, grabbed into NavPlane as the title window would.

#include "assets/images.h"
#include "core/state.h"
#include "platform/draw2d.h"

namespace plane_stand_in {

inline void PartAt(const std::unique_ptr<TImage>& image, float x, float y, float sx, float sy,
                   const std::array<Byte, 3>& colour, float rotation = 0) {
    SetColor(colour[0], colour[1], colour[2]);
    SetTransform(rotation, sx, sy);
    DrawImage(image, x, y);
}

// Paints on the back buffer's top-left 512 x 128 pixels, which it clears.
inline void PaintNavPlane() {
    SetViewport(0, 0, 512, 128);
    SetClsColor(0, 0, 0);
    Cls();
    SetBlend(MASKBLEND);
    SetAlpha(1);
    SetOrigin(256, 64);
    const float xtail = Xtail;
    const std::array<Byte, 3> grey{200, 200, 200};
    PartAt(RUDR_S, 0.89f * xtail - 8.5f, 0, 1, 1, COLB);
    PartAt(REAR_S, -34, 0, 1, 1, COLB);
    PartAt(BODY_S, 0, 0, 1, 1, COLB);
    PartAt(CANO_S, 30, -10, 1, 1, grey);
    PartAt(ENGN_S, 76, 0, 1, 1, grey);
    if (WINGS == 1) {
        PartAt(WING_S, 0, 20.5f, 0.25f, 0.25f, COLW);
    } else {
        PartAt(WING2_S, 30, -34, 1 / 5.6f, 0.25f, COLW, 2);
        PartAt(WING2_S, 10, 20, 1 / 5.6f, 0.25f, COLW, 2);
    }
    SetTransform(0, 1, 1);
    GrabImage(NavPlane, 0, 0, 0);
    SetBlend(ALPHABLEND);
}

}  // namespace plane_stand_in

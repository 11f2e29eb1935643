#include "frontend/plane_paint.h"

#include <algorithm>
#include <array>

#include "assets/images.h"
#include "core/state.h"
#include "platform/draw2d.h"

namespace {

constexpr float kPlaneAlpha = 0.875f;
// Kept off 0 so that the white of a part drawn in a black body colour is not
// the mask colour, which the grab would cut out of the sprite.
constexpr Byte kLeastBodyComponent = 2;
// Only a body whose red and green together stay below this gets wings in the
// complementary colour; any other body gets grey ones.
constexpr int kComplementBelowRedGreen = 48;
constexpr int kLightBodyAbove = 384;
constexpr Byte kGreyOnLightBody = 64;
constexpr Byte kGreyOnOtherBody = 144;
// The tail's hinge for flight lies this far behind the rudder's reference.
constexpr float kTailHingeBehind = 7.5f;

void SetColour(const std::array<Byte, 3>& c) {
    SetColor(c[0], c[1], c[2]);
}

}  // namespace

void DrawPart(ImageRef image, float x, float y, float sx, float sy,
              const std::array<Byte, 3>& colour) {
    SetColour(colour);
    SetTransform(0, sx, sy);
    DrawImage(image, x, y);
}

void BeginPlanePaint() {
    SetMaskColor(0, 0, 0);
    SetAlpha(kPlaneAlpha);
    for (Byte& c : COLB) c = std::max(c, kLeastBodyComponent);
    const int red = COLB[0], green = COLB[1], blue = COLB[2];
    if (red + green >= kComplementBelowRedGreen) {
        const Byte grey =
            red + green + blue > kLightBodyAbove ? kGreyOnLightBody : kGreyOnOtherBody;
        COLW = {grey, grey, grey};
    } else {
        for (int i = 0; i < 3; ++i) COLW[i] = static_cast<Byte>(std::max(1, 255 - COLB[i]));
    }
    // The tail follows the rear fuselage's tail end as the body grows.
    Xtail = -114.0f - (PB0 / 100.0f - 1.0f) * 78.0f;
    Cls();
}

void DrawSideView() {
    SetOrigin(kSideOriginX, kSideOriginY);
    DrawPart(RUDR_S, 0.89f * Xtail - 8.5f, 0, 1, 1, COLB);
    // The rear fuselage and the engine stretch about their joints, so only
    // the tail end and the engine's back move.
    DrawPart(REAR_S, -34, 0, 0.2f + 0.8f * PB0 / 100.0f, 1, COLB);
    DrawPart(BODY_S, 0, 0, 1, 1, COLB);
    DrawPart(CANO_S, 30, -10, 1, 1, kFittingGrey);
    DrawPart(ENGN_S, 76, 0, PE0 / 100.0f, 1, kFittingGrey);

    SetColour(COLW);
    if (WINGS == 1) {
        SetScale(PW0 / 400.0f, PW0 / 400.0f);
        DrawImage(WING_S, 0, 20.5f);
        return;
    }
    // A larger wing moves the struts apart. The width is never set back: the
    // plan view's tail line of later paints keeps it.
    const float spread = 15.0f * PW0 / 100.0f;
    SetLineWidth(1.5f + 1.5f * PW0 / 100.0f);
    SetScale(1, 1);
    DrawLine(29 + spread, -36, 9 + spread, 16);
    DrawLine(35 - spread, -34, 15 - spread, 18);
    SetTransform(2, PW0 / 560.0f, PW0 / 400.0f);
    DrawImage(WING2_S, 30, -34);
    DrawImage(WING2_S, 10, 20);
    SetRotation(0);
}

void DrawSideTail() {
    SetColour(COLW);
    Xtail -= kTailHingeBehind;
    const float hinge = 0.89f * Xtail - 14;
    const float size = PT0 / 100.0f;
    // The fixed part reaches forward from the hinge; the same section turned
    // half a turn, and shorter, is the elevator reaching back.
    SetTransform(0, 0.31875f * size, 0.25f * size);
    DrawImage(TAIL_S, hinge, 0);
    SetTransform(180, 0.25f * size, 0.25f * size);
    DrawImage(TAIL_S, hinge, -0.25f);
    SetRotation(0);
}

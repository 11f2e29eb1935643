#include "frontend/plane_views.h"

#include <algorithm>
#include <array>

#include "assets/images.h"
#include "core/state.h"
#include "frontend/plane_paint.h"
#include "platform/draw2d.h"
#include "render/odd2d.h"

namespace {

constexpr float kPlanOriginX = 256;
constexpr float kPlanOriginY = 222;
// The sprite's 128 rows centred on the side view's reference point. The plan
// view's largest wing ends near row 429, above them.
constexpr int kGrabY = static_cast<int>(kSideOriginY) - 64;
// The tail's fin seen from above is drawn in the body colour darkened by this.
constexpr int kFinDarker = 60;

// Seen from above, nose to the right, span downward: the wings stand upright.
void DrawPlanView() {
    SetOrigin(kPlanOriginX, kPlanOriginY);
    const float wing = PW0 / 100.0f;
    const float tail = PT0 / 100.0f;
    // With two wings the lower one goes under the fuselage and the upper one,
    // further forward, over everything.
    DrawPart(WINGS == 1 ? WING : WING2B, 10, 0, wing, wing, COLW);
    DrawPart(TAIL, Xtail, 0, tail, tail, COLW);
    DrawPart(REAR, -37, 0, PB0 / 100.0f, 1, COLB);
    DrawPart(BODY, 18, 0, 1, 1, COLB);
    DrawPart(ENGN, 76, 0, PE0 / 100.0f, 1, kFittingGrey);
    DrawPart(CANO, 30, 0, 1, 1, kFittingGrey);

    SetScale(1, 1);
    auto darker = [](Byte c) { return std::max(0, c - kFinDarker); };
    SetColor(darker(COLB[0]), darker(COLB[1]), darker(COLB[2]));
    DrawOval(Xtail - 23, -3, 46, 6);
    // Drawn with whatever width the struts of the latest biplane left.
    SetColor(100, 100, 100);
    DrawLine(Xtail - 22, -0.375f, Xtail + 20, -0.375f);
    if (WINGS != 1) DrawPart(WING2, 30, 0, wing, wing, COLW);
}

}  // namespace

void DrawPlaneViews() {
    SetScreenFocus(0, 0);
    // Opaque up to the grab: the sprite gets the plane's full colours.
    SetBlend(MASKBLEND);
    BeginPlanePaint();
    DrawPlanView();
    DrawSideView();
    SetBlend(ALPHABLEND);
    GrabImage(NavPlane, 0, kGrabY);
    DrawSideTail();
}

void PaintPlaneViews(Gadget canvas) {
    SetCanvasGraphics(canvas);
    DrawPlaneViews();
    Flip(1);
}

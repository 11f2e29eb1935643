#include "frontend/title_preview.h"

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "frontend/plane_paint.h"
#include "platform/draw2d.h"
#include "render/odd2d.h"

namespace {

// The canvas shows everything 380 pixels higher, which brings the side view's
// reference point to the middle of the 512 x 256 canvas.
constexpr float kFocusY = -380;
// The sprite's rows around the reference point as shown; the designer grabs
// the same rows of its own canvas, so both make the same sprite.
constexpr int kGrabY = 64;
constexpr int kPropellerFrames = 8;

}  // namespace

void PaintTitlePreview(Gadget canvas, std::uint8_t& propellerFrame) {
    SetCanvasGraphics(canvas);
    SetScreenFocus(0, kFocusY);
    const bool first = Count < 1;
    SetBlend(first ? MASKBLEND : ALPHABLEND);
    BeginPlanePaint();
    DrawSideView();
    if (first) GrabImage(NavPlane, 0, kGrabY);
    DrawSideTail();
    SetColor(255, 255, 255);
    SetTransform(0, 0.3875f, 0.3875f);
    DrawImage(PropAnim, -19.5f, 0, propellerFrame);
    propellerFrame = static_cast<std::uint8_t>((propellerFrame + 1) % kPropellerFrames);
    ++Count;
    Flip(1);
    // The focus belongs to the driver, not to this canvas.
    SetScreenFocus(0, 0);
}

#include "frontend/title_preview.h"

#include "core/state.h"
#include "platform/draw2d.h"

void PaintTitlePreview(Gadget canvas, std::uint8_t& propellerFrame) {
    SetCanvasGraphics(canvas);
    Cls();
    propellerFrame = static_cast<std::uint8_t>((propellerFrame + 1) % 8);
    ++Count;
    Flip(1);
}

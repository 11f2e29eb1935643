#include "frontend/title_preview.h"

#include "frontend/state_standin.h"

void PaintTitlePreview(Gadget canvas, std::uint8_t& propellerFrame) {
    SetCanvasGraphics(canvas);
    propellerFrame = static_cast<std::uint8_t>((propellerFrame + 1) % 8);
    ++Count;
}

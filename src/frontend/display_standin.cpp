/*
 * Reports the desktop's width, and its size as the only mode, depth 32 at 60 hertz; ShowMouse does
 * nothing.
 */
#include "frontend/display_standin.h"

#include "platform/toolkit.h"

namespace standin {
int DesktopWidth() { return GadgetWidth(Desktop()); }
std::vector<GraphicsMode> GraphicsModes() {
    return {{GadgetWidth(Desktop()), GadgetHeight(Desktop()), 32, 60}};
}
void ShowMouse() {}
}  // namespace standin

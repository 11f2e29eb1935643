#pragma once

// Stand-in for the display-mode interface until it is in place: the desktop
// as the only full-screen mode.

#include <vector>

namespace standin {
struct GraphicsMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int hertz = 0;
};
int DesktopWidth();
std::vector<GraphicsMode> GraphicsModes();
void ShowMouse();
}  // namespace standin

using namespace standin;

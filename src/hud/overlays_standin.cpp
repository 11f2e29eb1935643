// Stand-in until the instruments and overlays land: the frame counter and
// frame phases that the controls and the menu timing rely on.
#include "core/state.h"
#include "hud/overlays.h"
#include "platform/draw2d.h"

void DrawMid() {}

void TextOver() {
    SetViewport(0, 0, GW, GH);
    Count += 1;
    if (Count == 33) {
        MENUS = 1;
        PAUSE = 1;
    }
    Cont6 = Cont6 >= 6 ? 0 : Cont6 + 1;
    Cont9 = Cont9 >= 9 ? 0 : Cont9 + 1;
}

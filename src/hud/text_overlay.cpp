#include <cstdlib>
#include <string>

#include "core/state.h"
#include "hud/overlays.h"
#include "hud/sub_overlays.h"
#include "platform/clock.h"
#include "platform/draw2d.h"

namespace {

// The frame on which the options menu opens by itself after the title window
// zeroed the counter.
constexpr int kMenuFrame = 33;
constexpr int kOneSecondMs = 1000;

void FramesPerSecond() {
    // The dynamics' clock reading stands still while paused, so the paused
    // frames all land in the first refresh after the pause.
    const long long elapsed = std::llabs(MilliSecsBetween(Tfps, Tmsec));
    if (elapsed < kOneSecondMs) {
        CntFR += 1;
        return;
    }
    // The refreshing frame is not counted, so a steady 60 Hz display counts
    // 59 frames a window; it is shown as the 60 it is.
    if (CntFR == 59) CntFR = 60;
    FPS = std::to_string(CntFR);
    Tfps = Tmsec;
    CntFR = 0;
}

void AdvanceFrameCounters() {
    Count += 1;
    if (Count == kMenuFrame) {
        MENUS = 1;
        PAUSE = 1;
    }
    Cont6 = Cont6 < 6 ? static_cast<Byte>(Cont6 + 1) : 0;
    Cont9 = Cont9 < 9 ? static_cast<Byte>(Cont9 + 1) : 0;
}

// Each flag is read just before its own call: an earlier call may clear a
// later one's flag (the key list closes the menu).
void SubOverlays() {
    if (STALL[0] != 0) StallPlane();
    if (CRASH != 0) CrashPlane();
    if (PAUSE != 0) PauseBrezlin();
    if (CNTRL != 0) ListControls();
    if (MENUS != 0) ListOptions();
    if (SOUNDS != 0) SoundControl();
    if (ContD != 0) Damages();
}

}  // namespace

void TextOver() {
    SetViewport(0, 0, GW, GH);
    SetAlpha(0.875f);
    FramesPerSecond();
    AdvanceFrameCounters();
    SubOverlays();
}

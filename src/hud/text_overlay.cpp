#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/world_images.h"
#include "core/state.h"
#include "hud/decimal.h"
#include "hud/overlays.h"
#include "hud/sub_overlays.h"
#include "platform/bmath.h"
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

// Knots per ft/s.
constexpr float kKnots = 0.592484f;
// The wind arrow's slope samples lie this many terrain columns either side.
constexpr int kSlopeReach = 6;

void FramesPerSecondText() {
    SetRotation(0);
    SetColor(190, 190, 190);
    SetScale(1.25f, 1.25f);
    DrawText(FPS, -506, 4);
}

// The levers' letters over the strip: flaps with their setting, gear, hook,
// wind, brake, and the turbo or plain engine while the throttle is open.
void StatusLetters() {
    SetScale(1.875f, 1.875f);
    SetColor(220, 0, 0);
    SetAlpha(0.875f);
    if (FLAPS != 0) DrawText(Decimal(FLAPS, 'F'), -369, -144);
    if (GEARS != 0) DrawText("G", -210, -144);
    if (TAILH != 0) DrawText("H", -210, -20);
    if (WINDS != 0) DrawText("W", 194, -20);
    if (BRAKE != 0) DrawText("B", 193, -144);
    if (THROT[0] > 0.1f) DrawText(TURBO != 0 ? "T" : "E", 486, -144);
}

void ScoreAndHits() {
    SetScale(1.375f, 1.375f);
    SetColor(180, 180, 0);
    SetAlpha(0.875f);
    if (SCRON != 0) DrawText(Decimal(SCORE), 320, -142);
    if (OPTS <= 1) return;
    if (START < 24) {
        DrawText(Decimal(20 - HITS[0]), 340, -16);
    } else {
        // A balloon that burst over its target counts twice.
        int left = 0;
        for (Byte b : BALON) left += b;
        DrawText(Decimal(left), 340, -16);
    }
}

void Wind() {
    if (WINDS == 0) return;
    SetColor(10, 10, 180);
    DrawText(Decimal(Int(std::abs(kKnots * XWd) + 0.5f)), 120, -78);
    SetAlpha(0.375f);
    // Along the mean ground slope about the player, pointing where the air
    // goes: left for a positive XWd.
    const float slope = (RT[std::max(0, JL - kSlopeReach)] + RT[JL]) + RT[JL + kSlopeReach];
    SetRotation(0.333f * slope + (XWd < 0 ? 180.0f : 0.0f));
    DrawImage(WindAW, 132, -69);
    SetRotation(0);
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
    SetOrigin(static_cast<float>(GWH), static_cast<float>(GH - 22));
    FramesPerSecondText();
    StatusLetters();
    ScoreAndHits();
    Wind();
    SubOverlays();
}

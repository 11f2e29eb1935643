// The dust ring: ground-scrape dust and sea spray share one ring of 128
// particles and its head, so a call of either rebirths the next slot.
#include <cmath>
#include <cstdlib>

#include "core/state.h"
#include "hud/effects.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "platform/random.h"

namespace {

constexpr int kSlots = 128;
constexpr double kGravity = 32.2;
constexpr double kBirthThrow = 500;
constexpr int kJitter = 200;
constexpr int kBirthSpread = 8;
constexpr float kDotSize = 6;
// The alpha belongs to the slot, not to the particle's age.
constexpr float kAlphaPerSlot = 0.0072f;

// One call of either effect: rebirth the head's slot, step every slot with
// `gravity` (px/s²), draw them if asked, advance the head.
void StepRing(double gravity, bool draw) {
    SetOrigin(XO[0] + GG_40, YO[0] + GG_16);
    // Every particle drifts back against the flight, outside its velocity.
    const double drift = GG * std::sqrt(XAd[0]) * Sgn(XXd[0]);
    for (int i = 0; i < kSlots; ++i) {
        const int s = (NSP + i) % kSlots;
        double ax, ay;
        if (i == 0) {
            // Thrown up and back, harder the faster the aircraft, for the
            // birth step only.
            ax = -kBirthThrow * GG * std::sqrt(XAd[0]) * Sgn(XXd[0]) + Rand(-kJitter, kJitter);
            XSPd[s] = 0;
            XSP[s] = static_cast<float>(Rand(-kBirthSpread, kBirthSpread));
            ay = -kBirthThrow * GG * std::sqrt(XAd[0]) + Rand(-kJitter, kJitter);
            YSPd[s] = 0;
            YSP[s] = 0;
        } else {
            ax = Rand(-kJitter, kJitter);
            ay = Rand(-kJitter, kJitter) + gravity;
        }
        XSPd[s] = static_cast<float>(XSPd[s] + ax * dT);
        YSPd[s] = static_cast<float>(YSPd[s] + ay * dT);
        XSP[s] = static_cast<float>(XSP[s] + dT * (XSPd[s] - drift));
        YSP[s] = static_cast<float>(YSP[s] + dT * YSPd[s]);
    }
    if (draw) {
        for (int i = 0; i < kSlots; ++i) {
            const int s = (NSP + i) % kSlots;
            SetAlpha(1 - kAlphaPerSlot * s);
            DrawOval(XSP[s] - 3, YSP[s] - 3, kDotSize, kDotSize);
        }
    }
    NSP = static_cast<Byte>((NSP + 1) % kSlots);
}

void GroundColour() {
    switch (CT[JL]) {
        case 3:  // bare ground
            SetColor(80, 80, 20);
            break;
        case 4:  // green hills
            SetColor(20, 60, 20);
            break;
        default:  // runway, deck and the end markers
            SetColor(240, 240, 240);
            break;
    }
}

// The effects' countdowns run out here only: each call takes one frame off.
Byte CountDown(Byte count) {
    return count > 0 ? static_cast<Byte>(count - 1) : 0;
}

}  // namespace

void DrawScrape() {
    GroundColour();
    // Only while moving and not nose-high against the slope under the wheels.
    const bool raised = std::abs(XXd[0]) > 1.75f && RR[0] - RT[JL] > -2;
    StepRing(kGravity * GG_2, raised);
    // A belly landing with the flaps out tears them off.
    if (GEARS == 0 && FLAPS != 0) {
        NOFLAP = 1;
        ContD = 1;
        FLAPS = 0;
        ScoreMSG = "FLAPS GONE -20";
    }
    SCRAPE = CountDown(SCRAPE);
}

void DrawSplash() {
    SetColor(200, 220, 250);
    StepRing(kGravity * GG_4, true);
    SPLASH = CountDown(SPLASH);
}

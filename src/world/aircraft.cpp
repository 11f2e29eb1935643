// Every aircraft of the sortie, once per frame: its sprite (with the player's
// body and belly outlines for the ground contact tests), flak hits, the
// hit-point label, the propeller, the engine notes and the tail surfaces.
#include <charconv>
#include <string_view>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "hud/scoring.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/engine_sound.h"
#include "world/lost_parts.h"
#include "world/world_stages.h"

namespace {

constexpr float kAircraftAlpha = 0.875f;

// Flak costs the player 3 points a hit and pays 4 for each hit on another
// aircraft; either hit jolts the pitch by up to 2 degrees.
constexpr int kFlakCost = 3;
constexpr int kFlakReward = 4;
constexpr int kFlakJolt = 2;
// The other aircraft's flak test runs on this phase; the player's on every
// frame a tracer can be in the layer (Cont9 = 0).
constexpr Byte kOtherFlakPhase = 2;

// Another aircraft is drawn while less than 100 ft below the sea, and from an
// eighth of a screen left of the view to three quarters of one right of it.
constexpr float kSunkDepth = 100;
constexpr float kLeftReach = -0.125f;
constexpr float kRightReach = 1.75f;

// Hit-point labels: 8 x 16 glyphs drawn 2.5 times as large at every zoom.
constexpr float kLabelScale = 2.5f;
constexpr float kLabelOffset = -5;
constexpr int kHitPoints = 20;

// The propeller fades as it spins up: 0.875 at rest, 0.725 at 120 frames/s.
constexpr float kPropFade = 0.00125f;
constexpr int kPropFrames = 8;
// A lost propeller drifts back with the airspeed, rises, then falls ever
// faster as the damage counter grows, turning 5 degrees counterclockwise a
// count.
constexpr float kPropDrift = 0.015f;
constexpr float kPropDriftBias = 5;
constexpr float kPropLift = 2.1f;
constexpr float kPropTumble = 5;

// The tail surfaces: the elevator trails behind the hinge, the fixed
// tailplane points forward from it 1.275 times as long. Other aircraft hinge
// theirs 125 zoom units behind the anchor.
constexpr float kTailplaneStretch = 1.275f;

void FlakHit(int i, int points) {
    PlaySound(Popping, ChanFour);
    SCORE += points;
    RR[i] += static_cast<float>(Rand(-kFlakJolt, kFlakJolt));
}

// While paused the flak tracer may still be drawn, but it hits nothing.
bool FlakTestsRun(bool phase) {
    return phase && PAUSE == 0;
}

void PlayerSprite() {
    SetAlpha(kAircraftAlpha);
    CollideImage(Skid, 0, 0, 0, 0, LAYER_SKID);
    DrawImage(NavPlane, 0, 0, 0);
    // One call tests the flak before it writes the body, as two would.
    const std::uint32_t flak = FlakTestsRun(Cont9 == 0) ? LAYER_FLAK : 0;
    if (!CollideImage(NavPlane, 0, 0, 0, flak, LAYER_BODY).empty()) FlakHit(0, -kFlakCost);
}

void OtherSprite(int i) {
    const bool inView = YY[i] < kSunkDepth && XO[i] > kLeftReach * static_cast<float>(GW) &&
                        XO[i] < kRightReach * static_cast<float>(GW);
    if (!inView) return;
    DrawImage(AirPlane, 0, 0, 0);
    if (FlakTestsRun(Cont6 == kOtherFlakPhase) &&
        !CollideImage(AirPlane, 0, 0, 0, LAYER_FLAK, 0).empty()) {
        FlakHit(i, kFlakReward);
    }
}

// Scale, colour, origin and rotation stay set for the label and propeller,
// also for an aircraft whose sprite is not drawn.
void Sprite(int i) {
    SetScale(GG, GG);
    if (i == 0) {
        SetColor(255, 255, 255);
    } else {
        SetColor(220, 20, 20);
    }
    SetOrigin(XO[i], YO[i]);
    SetRotation(RR[i]);
    if (i == 0) {
        PlayerSprite();
    } else {
        OtherSprite(i);
    }
}

// While the pilot holds the hit-point view, how many more hits each aircraft
// can take.
void HitPointLabel(int i) {
    if (PLANS == 0 || LIVES == 0) return;
    SetRotation(0);
    SetScale(kLabelScale, kLabelScale);
    SetColor(225, 225, 80);
    char text[4];
    const auto end = std::to_chars(text, text + sizeof text, kHitPoints - HITS[i]).ptr;
    DrawText(std::string_view(text, static_cast<std::size_t>(end - text)), kLabelOffset,
             kLabelOffset);
}

// The player's lost propeller flies off and tumbles; its loss is announced
// once, by whichever of this step and the damage roll sees it first.
void LostPropeller(int frame) {
    AnnouncePropLoss();
    DriftLostPart(Xpro, Ypro, -kPropDrift * (XXd[0] + XWd + kPropDriftBias),
                  -(kPropLift - 0.125f * ContD));
    SetRotation(RR[0] - kPropTumble * ContD);
    DrawImage(PropAnim, static_cast<float>(Xpro), static_cast<float>(Ypro), frame);
}

void Propeller(int i) {
    SetScale(GG_03125, GG_03125);
    SetColor(255, 255, 255);
    const int frame = Int(RP[i] + 0.5f) % kPropFrames;
    SetAlpha(kAircraftAlpha - kPropFade * RPd[i]);
    if (i == 0 && NOPROP != 0) {
        LostPropeller(frame);
        return;
    }
    SetRotation(RR[i]);
    DrawImage(PropAnim, 0, 0, frame);
}

void TailSurfaces(int i) {
    SetAlpha(kAircraftAlpha);
    if (i == 0) {
        SetScale(GG_elev, GG_elev);
        SetColor(COLW[0], COLW[1], COLW[2]);
        XE = XO[0] + GG * Xtail * Cos_RR[0];
        YE = YO[0] + GG * Xtail * Sin_RR[0];
    } else {
        SetScale(GG_025, GG_025);
        SetColor(192, 16, 16);
        XE = XO[i] - GG_125 * Cos_RR[i];
        YE = YO[i] - GG_125 * Sin_RR[i];
    }
    SetOrigin(XE, YE);
    SetRotation(RR[i] - RE[i] - 180);
    DrawImage(TAIL_S, 0, 0, 0);
    SetRotation(RR[i]);
    float sx = 0, sy = 0;
    GetScale(sx, sy);
    SetScale(kTailplaneStretch * sx, sy);
    DrawImage(TAIL_S, 0, 0, 0);
}

}  // namespace

void AllAircraft(PassValues&) {
    SetAlpha(kAircraftAlpha);
    const Byte last = PLANS;
    for (int i = 0; i <= last; ++i) {
        Sprite(i);
        HitPointLabel(i);
        Propeller(i);
        if (Cont6 == 0) {
            if (i == 0) {
                PlayerEngineSound();
            } else {
                OtherEngineSound(i);
            }
        }
        TailSurfaces(i);
    }
}

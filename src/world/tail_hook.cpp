// The tail hook swings after its lever, shows a red head on a dark arm, and
// while an arrestor cable holds it, the red cable line. Its head's outline
// and the cables' screen x are what the ground contact stage catches a cable
// with, later in the same pass.
#include <algorithm>
#include <cmath>

#include "assets/images.h"
#include "core/state.h"
#include "platform/bmath.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "world/world_stages.h"

namespace {

// Hook angle relative to the body, deg: 5 stowed; down to -10 with the gear
// lever up and -60 with it down (the gear legs no longer in the way).
constexpr float kHookStowed = 5;
constexpr int kHookDownGearUp = -10;
constexpr int kHookDownPerGear = 50;
// Deg/s per unit of (lever - 0.5).
constexpr float kHookGain = 80;

// The head hangs 58 zoom units from the pivot, which lies 56 units behind
// the anchor along the body axis; the arm is 54 units long.
constexpr float kHeadReach = 58;
constexpr float kPivotBehind = 56;
constexpr float kArmLength = 54;
constexpr float kHeadTurn = -14;

// A cable force at or below this draws no cable line.
constexpr float kSlackForce = 10;

// The four arrestor cables cross the carrier deck 100 ft apart from here.
constexpr float kFirstCableX = 84552;
constexpr float kCableSpacing = 100;

}  // namespace

void TailHook(PassValues&) {
    const float lowest = static_cast<float>(kHookDownGearUp - kHookDownPerGear * GEARS);
    RH = std::min(kHookStowed, std::max(lowest, RH - kHookGain * (TAILH - 0.5f) * dT));
    RRmod = kHeadTurn + RR[0] + RH;
    XH = XO[0] - GG * kHeadReach * static_cast<float>(Cos(RRmod)) - GG * kPivotBehind * Cos_RR[0];
    YH = YO[0] - GG * kHeadReach * static_cast<float>(Sin(RRmod)) - GG * kPivotBehind * Sin_RR[0];

    // Head and arm take the scale in force: GG after the gear stage drew,
    // else the flaps stage's.
    SetOrigin(XH, YH);
    SetRotation(0);
    SetLineWidth(GG_4);
    SetColor(255, 255, 255);
    DrawImage(Hooks, 0, 0, 0);
    CollideImage(Hooks, 0, 0, 0, 0, LAYER_HOOK);

    // The line sags with a weak pull and straightens as the cable force grows;
    // it reads the cable positions of the previous pass.
    if (CABLE != 0 && std::abs(FC) > kSlackForce) {
        SetColor(255, 20, 20);
        DrawLine(0, -1, XC[CABLE] - XH, std::max(-1.0f, 0.002f * FC + 2), true);
    }

    SetRotation(RR[0] + RH);
    SetColor(40, 40, 40);
    DrawLine(0, 0, kArmLength, 0, true);

    for (int c = 1; c <= 4; ++c) {
        XC[c] = GG_4 * (kFirstCableX + kCableSpacing * static_cast<float>(c - 1) - XOS);
    }
}

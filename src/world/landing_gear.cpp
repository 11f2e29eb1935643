// The player's landing gear: the main and tail legs swing between stowed and
// lowered after the gear lever, the wheels turn with the roll angle, and a
// lost main wheel falls away. The wheels' outlines and screen positions are
// what the ground contact stage tests later in the same pass.
#include <algorithm>
#include <cmath>

#include "assets/images.h"
#include "assets/sounds.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "world/lost_parts.h"
#include "world/world_stages.h"

namespace {

// Main-leg angles: 0 stowed along the belly, -93 lowered.
constexpr float kLowered = -93;
// The main leg points this far from the body axis at angle 0, 7 degrees below
// the axis toward the tail.
constexpr float kMainLegTurn = 173;
// The tail leg's rate per unit of (lever - 0.5), deg/s.
constexpr float kTailLegGain = 6;
// The wheels turn 16 degrees per unit of roll angle.
constexpr float kWheelTurn = 16;
// Below this rate the gear motor is quiet.
constexpr float kMotorQuiet = 0.1f;

// The main leg's swing rate, deg/s, positive lowering: 15 either way with the
// gear intact; a lost gear stows at 120, or at 90 while the lever is down.
float MainLegRate() {
    const float rate = 30.0f * (static_cast<float>(GEARS) - 0.5f * (7.0f * NOGEAR + 1.0f));
    const bool moves = GEARS != 0 ? RG > kLowered : RG < 0;
    // A lowered leg stays lowered when the gear is lost with the lever down.
    if (!moves || (rate < 0 && RG >= 0)) return 0;
    return rate;
}

void MainLegAndWheel() {
    RRmod = RR[0] + RG + kMainLegTurn;
    XM = XO[0] + GG_32 * Cos_RR[0] + GG_40 * static_cast<float>(Cos(RRmod));
    YM = YO[0] + GG_32 * Sin_RR[0] + GG_40 * static_cast<float>(Sin(RRmod)) + YA;

    SetOrigin(XM, YM);
    SetRotation(RR[0] + RG + kMainLegTurn);
    SetLineWidth(GG_6);
    SetColor(40, 40, 40);
    DrawLine(0, 0, -30, 0, true);

    SetRotation(kWheelTurn * RM + RR[0]);
    SetColor(255, 255, 255);
    if (NOGEAR != 0) {
        DriftLostPart(Xman, Yman, AgainstTravel(XXd[0]), FallStep(ContD));
        DrawImage(FroWheel, static_cast<float>(Xman), static_cast<float>(Yman), 0);
        // A wheel that fell off is no wheel to land on: the aircraft comes down
        // on its belly, so a lost wheel leaves no outline anywhere.
        return;
    }
    DrawImage(FroWheel, 0, 0, 0);
    CollideImage(FroWheel, 0, 0, 0, 0, LAYER_FRONT_WHEEL);
}

// The tail leg pivots GG_rear along the axis (behind the anchor: GG_rear is
// negative) and is as long as that; lowering swings it down by up to RBmax.
void TailLegAndWheel() {
    RB = std::max(-RBmax, std::min(0.0f, RB - kTailLegGain * (GEARS - 0.5f) * dT));
    RRmod = RR[0] + RB;
    XR = XO[0] + GG_rear * Cos_RR[0] + GG_rear * static_cast<float>(Cos(RRmod));
    YR = YO[0] + GG_rear * Sin_RR[0] + GG_rear * static_cast<float>(Sin(RRmod)) + YB;

    // Turned and white as the main wheel left them, so both wheels roll alike.
    SetOrigin(XR, YR);
    DrawImage(BakWheel, 0, 0, 0);
    CollideImage(BakWheel, 0, 0, 0, 0, LAYER_TAIL_WHEEL);

    SetRotation(RR[0] + RB - 10);
    SetLineWidth(GG_3);
    SetColor(40, 40, 40);
    DrawLine(-GG, 0, 32, -GG * YB, true);
}

}  // namespace

void LandingGear(PassValues& pass) {
    SetScale(GG, GG);
    pass.gearRate = MainLegRate();
    RG -= pass.gearRate * dT;
    MainLegAndWheel();
    TailLegAndWheel();
}

void GearMotor(const PassValues& pass) {
    if (std::abs(pass.gearRate) <= kMotorQuiet) {
        PauseChannel(ChanEight);
    } else {
        ResumeChannel(ChanEight);
    }
}

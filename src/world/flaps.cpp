// The flap of the player's aircraft: it eases toward the flap lever with its
// motor whining, hangs below the wing while out, and tumbles away once lost.
// Its angle RF feeds the next frame's flight step.
#include <algorithm>
#include <cmath>

#include "assets/sounds.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "world/lost_parts.h"
#include "world/world_stages.h"

namespace {

// The world pass draws every part of the aircraft at this alpha; nothing sets
// it again before the aircraft stage.
constexpr float kPartAlpha = 0.875f;

// Degrees per second at full travel, and the gain that closes the last
// quarter degree exponentially.
constexpr float kFlapTravel = 4;
constexpr float kFlapGain = 15;
// Closer than this the flap is left where it is.
constexpr float kFlapSettled = 0.001f;
// A flap turned down less than this hides inside the wing.
constexpr float kFlapShows = 0.25f;
// Below this rate the motor is quiet, although the flap still creeps on.
constexpr float kMotorQuiet = 0.1f;
// Once the damage counter passes this, a lost flap no longer acts on the
// flight: lever and angle stay at 0.
constexpr int kFlapForgotten = 32;

// The hinge lies 17.5 zoom units from the anchor, 120 degrees clockwise of
// the nose; a biplane's hinge stays on the vertical through the anchor.
void PlaceHinge() {
    RRmod = RR[0] - 60;
    const float monoplane = WINGS == 1 ? 1.0f : 0.0f;
    XF = XO[0] - GG_175 * static_cast<float>(Cos(RRmod)) * monoplane;
    YF = YO[0] - GG_175 * static_cast<float>(Sin(RRmod));
}

void DrawFlap() {
    PlaceHinge();
    if (NOFLAP == 0) {
        SetOrigin(XF, YF);
        SetRotation(RR[0] - RF);
    } else {
        DriftLostPart(Xflp, Yflp, AgainstTravel(XXd[0]), FallStep(ContD));
        SetOrigin(XF + static_cast<float>(Xflp), YF + static_cast<float>(Yflp));
        SetRotation(RR[0] - RF + 10.0f * ContD);
    }
    SetColor(64, 64, 64);
    DrawPoly(Flap);
}

}  // namespace

void FlapsStage(PassValues& pass) {
    SetScale(GG_flap, GG_flap);
    SetAlpha(kPartAlpha);

    if (NOFLAP != 0 && ContD > kFlapForgotten) {
        FLAPS = 0;
        RF = 0;
    }
    const float gap = static_cast<float>(FLAPS) - RF;
    if (std::abs(gap) > kFlapSettled) {
        pass.flapRate = std::clamp(kFlapGain * gap, -kFlapTravel, kFlapTravel);
        RF += pass.flapRate * dT;
    }

    if (RF > kFlapShows || NOFLAP != 0) DrawFlap();

    if (std::abs(pass.flapRate) <= kMotorQuiet) {
        PauseChannel(ChanNine);
    } else {
        ResumeChannel(ChanNine);
    }
}

// Equations of motion: semi-implicit Euler, each rate advanced with this
// step's acceleration and each position or angle with the new rate.
#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "flight/dynamics_stages.h"
#include "platform/bmath.h"

namespace {

constexpr float kHalfLap = 84480;
// Below this height and x speed the player's aircraft is held still.
constexpr float kStopHeight = 4, kStopSpeed = 0.1f;
// Propeller: thrust per throttle percent against a square-law load and a
// constant friction, limited to 20 frames/s^2 either way.
constexpr float kPropLoad = 0.006897562f, kPropFriction = 0.675f, kPropLimit = 20;
// Below this airspeed a jump of the path angle across ±180 is not followed.
constexpr float kPathJumpSpeed = 3;

void RelativeToPlayer(int i) {
    DXX[i] = XX[i] - XX[0];
    DYY[i] = YY[i] - YY[0];
    DRR[i] = static_cast<float>(ATan2(DYY[i], -DXX[i]));
    DDD[i] = std::sqrt(DXX[i] * DXX[i] + DYY[i] * DYY[i]);
    // Keeps the others within half a lap, so the lap wrap never separates
    // them from the player; the geometry keeps its pre-move values.
    if (Cont6 == 0) {
        if (DXX[i] > kHalfLap) {
            XX[i] -= static_cast<float>(LapLength);
        } else if (DXX[i] < -kHalfLap) {
            XX[i] += static_cast<float>(LapLength);
        }
    }
}

void Propeller(FlightWork& w, int i) {
    const float load = THROT[i] - kPropLoad * RPd[i] * RPd[i] - kPropFriction * Sgn(RPd[i]);
    w.RPdd[i] = std::max(-kPropLimit, std::min(kPropLimit, 2 * load));
    RPd[i] = std::max(0.0f, RPd[i] + w.RPdd[i] * dT);
    RP[i] += RPd[i] * dT;
}

}  // namespace

void Motion(FlightWork& w, int i) {
    const bool player = i == 0;
    // Ground terms, world axes: friction and FC retard toward -x, the wheel
    // reactions act along the normal of the slope under the player, and FC
    // also presses down by half its size.
    float groundX = 0, groundY = 0, groundPitch = 0;
    if (player) {
        const double slope = RT[JL];
        const float wheels = FM + FR;
        groundX = static_cast<float>(FB + FC - wheels * Sin(slope));
        groundY = static_cast<float>(wheels * Cos(slope) - 0.5f * std::fabs(FC));
        groundPitch = 5 * FB + 2 * FC + LR[0] * FR - LM[0] * FM;
    }

    w.XXdd[i] = MPI[i] * (w.FX[i] * Cos_RR[i] - w.FW[i] * Sin_RR[i] - groundX);
    XXd[i] += w.XXdd[i] * dT;
    if (player && YHT[0] < kStopHeight && std::fabs(XXd[0]) < kStopSpeed) XXd[0] = 0;
    XX[i] += XXd[i] * dT;

    w.YYdd[i] = MPI[i] * (MPG[i] + w.FX[i] * Sin_RR[i] + w.FW[i] * Cos_RR[i] - groundY);
    YYd[i] += w.YYdd[i] * dT;
    YY[i] += YYd[i] * dT;

    if (!player) RelativeToPlayer(i);

    w.RRdd[i] = JPI[i] * (-LR[i] * w.FT[i] - CR[i] * RRd[i] -
                          30 * CL * w.QDYN[i] * w.AOA[i] * LR[i] + 5 * w.FD[i] + groundPitch);
    RRd[i] += w.RRdd[i] * dT;
    RR[i] += RRd[i] * dT;
    if (player) RRA += RRd[0] * dT;

    Propeller(w, i);

    const float airX = XXd[i] + XWd, airY = YYd[i] + YWd;
    XAd[i] = std::sqrt(airX * airX + airY * airY);
    w.RAold[i] = RA[i];
    RA[i] = static_cast<float>(ATan2(airY, airX));
    w.DRA[i] = w.RAold[i] - RA[i];

    // RR follows RA across the ±180 seam so that RR - RA stays continuous,
    // then is brought back within ±270.
    if (XAd[i] > kPathJumpSpeed && std::fabs(w.DRA[i]) > 250) RR[i] -= 360 * Sgn(w.DRA[i]);
    if (std::fabs(RR[i]) > 270) RR[i] -= 360 * Sgn(RR[i]);
}

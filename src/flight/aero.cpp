// Air data and aerodynamic forces of one aircraft. Both stages read the state
// as the previous step left it; the motion update changes it only afterwards.
#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "flight/dynamics_stages.h"
#include "platform/bmath.h"
#include "platform/random.h"

namespace {

// Density falls by this fraction per foot above sea level.
constexpr float kDensityLapse = 0.00002085f;
// Above this airspeed the player's elevator flutters.
constexpr float kFlutterSpeed = 590;
// Beyond this difference between pitch and path the air comes from behind.
constexpr float kTailFirst = 90.1f;
constexpr float kStallAngle = 18;
// Lowest height and airspeed at which an aircraft can stall.
constexpr float kStallFloor = 3;
// The wing gives no force with the nose this far below the flight path.
constexpr float kZeroLift = 1.5f;

float Clamp(float v, float limit) {
    return std::max(-limit, std::min(limit, v));
}

void PlayerElevator() {
    // A weak pitch-rate damper of at most 1 degree.
    RE[0] = REC[0] - Clamp(0.5f * RRd[0], 1);
    if (NOELEV != 0) {
        RE[0] = -5;
        REC[0] = -5;
    }
    if (XAd[0] > kFlutterSpeed) RE[0] += static_cast<float>(Rand(-40, 40));
}

// The autopilot asks for nose up with a positive command; a strong damper on
// pitch rate and sink rate keeps it from porpoising.
void OtherElevator(int i) {
    RE[i] = -REC[i] - Clamp(2 * RRd[i] + 0.25f * YYd[i], 30);
}

}  // namespace

void AirData(FlightWork& w, int i) {
    // Never below zero: the linear lapse would turn negative near 48000 ft,
    // far above any height an aircraft reaches.
    w.DENS[i] = std::max(0.0f, 1 + std::min(0.0f, YY[i] * kDensityLapse));
    w.QDYN[i] = RHOH[i] * w.DENS[i] * XAd[i] * XAd[i];
    Sin_RR[i] = static_cast<float>(Sin(RR[i]));
    Cos_RR[i] = static_cast<float>(Cos(RR[i]));
}

void Forces(FlightWork& w, int i) {
    const bool player = i == 0;
    const float z = player ? 1.0f : 0.0f;
    if (player) {
        PlayerElevator();
    } else {
        OtherElevator(i);
    }

    const float d = RR[i] - RA[i];
    if (std::fabs(d) < kTailFirst) {
        w.AOA[i] = Clamp(d, 60);
        w.AOT[i] = RE[i] - w.AOA[i];
        if (player) w.AOF = RF - w.AOA[0];
    } else {
        w.AOA[i] = Clamp(180 * Sgn(d) - d, 60);
        w.AOT[i] = w.AOA[i] - RE[i];
        if (player) w.AOF = w.AOA[0] - RF;
    }

    STALL[i] =
        (YHT[i] > kStallFloor && XAd[i] > kStallFloor && std::fabs(w.AOA[i]) > kStallAngle) ? 1 : 0;

    const float q = w.QDYN[i];
    const float aoa = w.AOA[i];
    if (STALL[i] == 0) {
        w.FW[i] = CL * q * (AW[i] * (aoa - kZeroLift) - z * AF[i] * w.AOF);
        w.FT[i] = CL * q * (AT[i] * aoa - AE[i] * w.AOT[i]);
        // Cos of the unclamped difference: moving tail first, drag pulls
        // toward the nose.
        w.FD[i] = static_cast<float>(DG[i] * q * (1 + 0.0178f * aoa * aoa) * (1 + z * 0.14f * RF) *
                                     (1 + z * 0.1f * GEARS) * Cos(d));
    } else {
        // Stalled flow: elevator and flaps lose their grip.
        const double s = Sin(aoa);
        w.FW[i] = static_cast<float>(CD[i] * q * (AW[i] + AF[i]) * s);
        w.FT[i] = static_cast<float>(CD[i] * q * (AT[i] + AE[i]) * s);
        w.FD[i] = static_cast<float>(0.2f * CD[i] * q * (AW[i] + AF[i] + AT[i] + AE[i]) * Cos(aoa));
    }

    w.FX[i] = (1 + z * 0.5f * TURBO) * DP[i] * w.DENS[i] * THROT[i] - w.FD[i];
}

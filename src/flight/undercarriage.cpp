// The player's ground forces, from the spring states the world pass measured
// in the previous frame: it runs after the flight step, so the step always
// answers the contact of the frame before.
#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "flight/dynamics_stages.h"
#include "platform/bmath.h"

namespace {

// Above this smoothed main reaction the aircraft stands on its wheels.
constexpr float kOnWheels = 10;

// Springs stiffen with speed: 1 at rest, 1.75 at 100 ft/s.
float SpeedFactor() {
    return 1 + 0.075f * std::sqrt(XAd[0]);
}

}  // namespace

void Undercarriage() {
    const float fmOld = FM;
    float fmNew = 0;
    if (YA < 0) fmNew = std::max(0.0f, (-1000 * YA - 500 * YAd) * SpeedFactor());
    // Smoothed so a wheel that just left the ground still counts for a few
    // steps; a preset FM fades from whatever it was.
    FM = 0.625f * fmNew + 0.375f * fmOld;

    FR = 0;
    if (YB < 0) FR = std::max(0.0f, (-600 * YB - 200 * (YBd + 8 * RRd[0])) * SpeedFactor());

    if (FM > kOnWheels) {
        const float friction = 0.02f + 0.3f * BRAKE + 0.5f * (SCRAPE != 0 ? 1 : 0);
        FB = friction * FM * Sgn(XXd[0]);
        RMd = std::min(XXd[0], RMd + 200 * dT);
        if (Cont6 == 5 && std::fabs(XAd[0]) < 1) CntTU = 0;
    } else {
        FB = 0;
        RMd = std::max(0.0f, RMd - (BRAKE + 1) * 50 * dT);
    }
    RM += RMd * dT;
}

// The camera: where the other aircraft stand on the screen, how the player's
// screen anchor eases after the aircraft and its traffic, how far the world
// scrolls and shifts, and the drawing origin every later stage draws from.
#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "world/world_stages.h"

namespace {

// Other aircraft count as traffic while they are alive and this close
// sideways (ft); closer still they lean the camera across and up or down.
constexpr float kTrafficReach = 5200;
constexpr float kTrafficReachX = 2000;
constexpr float kTrafficReachY = 650;
// One counted aircraft's push on a traffic bias. Truncated, so a push against
// the count's sign takes it two units toward zero.
constexpr float kTrafficStep = 1.25f;

// Faster than 50 ft/s on an axis, the anchor slides to open the view ahead.
// The constant sits a hair below 0.02 in single precision, so exactly 50 ft/s
// does not count; the product keeps every bit of it.
constexpr double kSpeedSign = 0.02f;

// Within this height (ft) over the ground or deck the band line rises fast,
// so the view shows the surface under the aircraft.
constexpr float kLowHeight = 500;
constexpr std::int32_t kLowBias = 4;
// Steps of the band line in every pass, whatever the frame time or zoom: a
// creep upward, and the vertical speed taken as pixels.
constexpr float kBandCreep = 0.1f;
constexpr float kBandSpeed = 0.002f;

std::int32_t TrafficStep(std::int32_t bias, float separation) {
    return Int(static_cast<float>(bias) + kTrafficStep * Sgn(separation));
}

std::int32_t SpeedSign(float speed) {
    return static_cast<std::int32_t>(Sgn(static_cast<float>(Int(kSpeedSign * speed))));
}

}  // namespace

void PlaceOtherAircraft(PassValues& pass) {
    pass.trafficBiasX = 0;
    pass.trafficBiasY = 0;
    const Byte planes = PLANS;
    for (Byte i = 1; i <= planes; ++i) {
        // From the anchor the previous pass left: the player's anchor moves
        // after this, so the others lag it by the camera's step of this pass.
        XO[i] = XO[0] + GG_4 * DXX[i];
        YO[i] = YO[0] + GG_4 * DYY[i];
        if (DOWN[i] != 0 || std::fabs(DXX[i]) >= kTrafficReach) continue;
        if (std::fabs(DXX[i]) < kTrafficReachX) {
            pass.trafficBiasX = TrafficStep(pass.trafficBiasX, DXX[i]);
        }
        if (std::fabs(DYY[i]) < kTrafficReachY) {
            pass.trafficBiasY = TrafficStep(pass.trafficBiasY, DYY[i]);
        }
    }
}

void HorizontalCamera(PassValues& pass) {
    // A steep dive pushes the anchor the same way as flying right, a steep
    // climb the same way as flying left.
    const std::int32_t drift = SpeedSign(XXd[0]) + SpeedSign(YYd[0]) + pass.trafficBiasX;
    XO[0] = std::max(XOL, std::min(XOR, XO[0] - (GG_125 * static_cast<float>(drift)) * dT));
    XOS = XX[0] - XO[0] / GG_4;
    // XO[0] / GG_4 is always over 40 ft, so only the low end can leave the lap.
    if (XOS < 0) XOS += static_cast<float>(LapLength);
}

void VerticalCamera(PassValues& pass) {
    YOA = (YOB - YOG) + GG_4 * YY[0];
    // YHT[0] is the previous pass's: the contact stage measures it later on.
    if (YHT[0] < kLowHeight) pass.trafficBiasY = kLowBias;
    YOV = std::max(YOT, std::min(YOM, YOV - GG_40 * static_cast<float>(pass.trafficBiasY) * dT -
                                          kBandCreep - kBandSpeed * YYd[0]));
    // Above the band line the aircraft is held on it and the world is shifted
    // down instead.
    YO[0] = std::max(YOV, YOA);
    YG = std::max(0.0f, YOV - YOA);
    YOS = (static_cast<float>(GHG) + YG) - YOG;
    SetOrigin(XO[0], YO[0]);
    SetColor(255, 255, 255);
}

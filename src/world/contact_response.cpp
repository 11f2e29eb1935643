#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "platform/draw2d.h"
#include "world/world_stages.h"

namespace {

// Columns of the open sea and its shores, where the horizon stays at sea level.
constexpr int kSeaHorizonFrom = 5190;
constexpr int kSeaHorizonTo = 15884;
// A horizon target further than this from the smoothed height (quarter-feet)
// is jumped to; a nearer one is eased toward at twice the gap per second.
constexpr float kHorizonJump = 500;
constexpr float kHorizonEasing = 2;
// The world is drawn lower over high ground by 98 % of the smoothed height.
constexpr float kHorizonShare = 0.98f;

// Deeper than 40 ft below runway and sea level is a crash; a body in the sea
// deeper than 25 ft is one too.
constexpr float kCrashDepth = 40;
constexpr float kSinkDepth = 25;

// Spring rates of the gear (ft/s): pressed in on contact, extending when free;
// the belly presses the main gear harder. At the widest zoom the main gear's
// rates are a quarter stronger.
constexpr float kSkidRate = -30;
constexpr float kContactRate = -20;
constexpr float kFreeRate = 20;
constexpr float kWidestZoomRate = 1.25f;
constexpr float kSpringTop = 0.127f;

constexpr int kCables = 4;
// The touching hook is pushed up at 80 deg/s.
constexpr float kHookPushUp = 80;
// 10 lb per screen pixel of hook travel past the cable, 120 lb per ft/s.
constexpr float kCableSpring = 10;
constexpr float kCableDamping = 120;
constexpr float kCableHookLift = 0.01f;

// The catapult holds the aircraft at x 85060 until full throttle, then pushes
// with twice the empty weight.
constexpr float kLaunchThrottle = 98;
constexpr float kCatapultX = 85060;
constexpr float kHoldSpring = 1000;
constexpr float kHoldDamping = 200;

constexpr float kBodyWaterDrag = 400;
constexpr float kWheelWaterDrag = 50;
constexpr float kWaterDensity = 0.02377f;
constexpr float kSeaAirDensity = 0.0011885f;
constexpr Byte kSprayFrames = 63;

void Crash() {
    CRASH = static_cast<Byte>(CRASH + 1);
    PAUSE = 1;
}

void TerrainHorizon(const PassValues& pass) {
    float target = 0;
    if (OCEAN == 0 && (JL < kSeaHorizonFrom || JL > kSeaHorizonTo)) {
        // y is down: the Max is the lower strip end, the Min keeps the target
        // at or above sea level.
        target = std::min(0.0f, std::max(YT[pass.lowestStripColumn], YT[pass.highestStripColumn]));
    }
    if (std::fabs(target - YOGS) > kHorizonJump) YOGS = target;
    YOGS = YOGS + (target - YOGS) * kHorizonEasing * dT;
    YOG = GG * kHorizonShare * YOGS;
}

void Springs(const ContactFlags& c) {
    if (c.skid) {
        YAd = kSkidRate;
    } else {
        YAd = c.frontWheel ? kContactRate : kFreeRate;
        YBd = c.tailWheel ? kContactRate : kFreeRate;
    }
    if (GG < 0.2f) YAd *= kWidestZoomRate;
    YA = std::min(kSpringTop, YA + YAd * dT);
    YB = std::min(kSpringTop, YB + YBd * dT);
}

void HookAndCable(const ContactFlags& c) {
    if (c.hook) {
        for (int k = 1; k <= kCables; ++k) {
            if (CABLE == 0 && std::fabs(XH - XC[k]) < GG_16) CABLE = static_cast<Byte>(k);
        }
        RH += kHookPushUp * dT;
    }
    if (CABLE != 0 && TAILH != 0) {
        const float past = XH - XC[CABLE];
        FC = kCableSpring * past + kCableDamping * XXd[0];
        if (past < 0) {
            CABLE = 0;
            FC = 0;
        }
        RH = std::min(0.0f, RH + kCableHookLift * FC * dT);
    }
}

void Catapult() {
    if (CATPUL == 0) return;
    if (THROT[0] >= kLaunchThrottle) {
        FC = (MPG0 / 5000) * -10000;
    } else {
        FC = kHoldSpring * (XX[0] - kCatapultX) + kHoldDamping * XXd[0];
    }
}

void Water(const ContactFlags& c) {
    if (OCEAN == 0 || CRASH != 0) return;
    if (c.bodyInWater) {
        FC = kBodyWaterDrag * XXd[0];
        RHOH[0] = kWaterDensity;
        SPLASH = kSprayFrames;
        if (YY[0] > kSinkDepth) Crash();
    } else {
        RHOH[0] = kSeaAirDensity;
    }
    if (c.frontWheelInWater) FC = kWheelWaterDrag * XXd[0];
}

}  // namespace

void ContactResponse(PassValues& pass) {
    const ContactFlags& c = pass.contact;
    // The open sea (stored as 300) counts as height 0.
    YHT[0] = 0.25f * std::min(YT[JL], 0.0f) - YY[0];
    TerrainHorizon(pass);
    // The effects after this stage draw unrotated.
    SetRotation(0);
    FC = 0;
    if (c.body || YY[0] > kCrashDepth) Crash();
    Springs(c);
    HookAndCable(c);
    // Each later force replaces an earlier one: cable, catapult, water.
    Catapult();
    Water(c);
}

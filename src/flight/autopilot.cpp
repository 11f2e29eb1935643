// The other aircraft's autopilot: cruise at a fixed height above the terrain,
// or chase the player when he is a little way ahead. Its memory is the
// previous throttle and elevator command; nothing is scaled by time, so it
// acts per run, once in seven frames.
#include <algorithm>

#include "core/state.h"
#include "flight/dynamics_stages.h"
#include "flight/terrain.h"
#include "platform/bmath.h"

namespace {

constexpr float kChaseRange = 15640;
// The chaser closes to this distance and, within the second, matches speed.
constexpr float kTrail = 200, kMatchRange = 1564;
constexpr float kLowestChaseHeight = 120;
// Below this height above the terrain an extra nose-up command is added.
constexpr float kLowHeight = 170;
// Elevator smoothing: the share of the previous command kept per run.
constexpr float kKeep = 0.1875f;

float Clamp(float v, float low, float high) {
    return std::max(low, std::min(high, v));
}

void Chase(int i, float ahead) {
    const float closing = (ahead < kMatchRange ? 1.0f : 0.0f) * (XXd[0] - XXd[i]);
    const float climb = (RR[i] < -2 ? 1.0f : 0.0f) * RR[i];
    THROT[i] = Clamp(THROT[i] + Sgn(ahead - kTrail) + 0.1f * closing - 1.25f * climb, 20, 80);
    YHTS[i] = static_cast<int>(std::max(kLowestChaseHeight, YHT[0]));
    REC[i] = Clamp(kKeep * REC[i] + 0.25f * (static_cast<float>(YHTS[i]) - YHT[i]), -15, 30);
}

void Cruise(int i) {
    THROT[i] = Clamp(50 - 1.25f * RR[i], 40, 80);
    YHTS[i] = 175 + 25 * i;
    const float steep = (RR[i] < -45 ? 4.0f : 0.0f) - (RR[i] > 10 ? 1.0f : 0.0f);
    REC[i] = Clamp(kKeep * REC[i] + 0.5f * (static_cast<float>(YHTS[i]) - YHT[i]) - steep, -5, 25);
}

}  // namespace

void Autopilot(int i) {
    if (Cont6 != 0 || i == 0 || DOWN[i] != 0) return;

    const int c = TerrainColumn(XX[i]);
    YHT[i] = 0.25f * std::min(0.0f, YT[c]) - YY[i];

    const float ahead = XX[0] - XX[i];
    if (XX[0] > XX[i] && ahead < kChaseRange && DOWN[0] == 0) {
        Chase(i, ahead);
    } else {
        Cruise(i);
    }

    // Not clamped again: close to the ground the pull-up may exceed the
    // mode's range.
    if (YHT[i] > 0 && YHT[i] < kLowHeight) {
        REC[i] += 0.325f * (kLowHeight - YHT[i]) + 0.325f * YYd[i] + (RR[i] - RT[c]);
    }
}

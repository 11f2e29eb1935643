// The one wind of the world, felt alike by every aircraft, and the engine
// cut-out. The walk, build-up and gusts come once in seven frames, so their
// pace follows the frame rate; the easing of XWd follows time.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/state.h"
#include "flight/dynamics_stages.h"
#include "platform/bmath.h"
#include "platform/random.h"

namespace {

constexpr float kFeetPerSecondPerKnot = 1.68781f;
constexpr Byte kWindPhase = 3;
constexpr int kWalkLow = -25, kWalkHigh = 50;
// The balloon missions' wind builds up to this many knots either way.
constexpr int kBuildUp = 18;

bool Walks() {
    return START == 6 || START == 7 || START > 20;
}

}  // namespace

void Wind() {
    const bool windPhase = Cont6 == kWindPhase;
    if (windPhase && Walks() && Rand(1, 9) > 7) {
        const int step = Rand(-1, 1);
        WINDS = std::max(kWalkLow, std::min(kWalkHigh, WINDS + step));
    }
    if (windPhase && START > 23 && std::abs(WINDS) < kBuildUp) {
        WINDS += static_cast<int>(Sgn(static_cast<float>(WINDS)));
    }

    const float target = kFeetPerSecondPerKnot * static_cast<float>(WINDS);
    if (std::fabs(target - XWd) > 0.0002f) XWd += 3 * (target - XWd) * dT;

    // Slope lift: the air follows the ground under the player, rising where
    // the wind blows up a slope and sinking where it blows down one.
    if (windPhase && WINDS != 0 && Rand(1, 9) > 5) {
        YWd = static_cast<float>(XWd * Tan(RT[JL]) + 0.125 * Rand(-1, 1));
    }
}

void EngineCutOut() {
    if (NOPROP != 0 || NOENGN != 0) THROT[0] = 0;
}

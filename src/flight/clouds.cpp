#include "flight/clouds.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
constexpr int kClouds = 24;
constexpr int kFarClouds = 16;  // 0..15 far layer, the rest near layer
constexpr int kBankClouds = 12;
constexpr double kTopAlpha = 0.999;

// No cloud is drawn fully opaque: the alpha stays below 0.999 once stored,
// although a draw within half a float step of it would round up onto it.
float AlphaBelowTop(double drawn) {
    const float alpha = static_cast<float>(drawn);
    return alpha < kTopAlpha ? alpha : std::nextafter(static_cast<float>(kTopAlpha), 0.0f);
}

}  // namespace

void CloudParams() {
    SeedRnd(MilliSecs());
    for (int i = 0; i < kClouds; ++i) {
        const bool far = i < kFarClouds;
        const double lowestAlpha = far ? 0.5 : 0.875;
        const double largestScale = far ? 2 : 2.5;
        CloudA[i] = AlphaBelowTop(Rnd(lowestAlpha, kTopAlpha));
        CloudW[i] = static_cast<float>(Rnd(0.5, largestScale));
        const float r = static_cast<float>(Rnd(0.75, largestScale));
        CloudH[i] = std::max(0.75f * CloudW[i], std::min(1.75f * CloudW[i], r));
        XCL[i] = static_cast<float>(Rand(-7500, 7500));
        YCL[i] = static_cast<float>(Rand(-4000, 4000));
        if (i < kBankClouds) XFO[i] = static_cast<float>(Rand(-7500, 7500));
    }
}

#include "flight/clouds.h"

#include <algorithm>

#include "core/state.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
constexpr int kClouds = 24;
constexpr int kFarClouds = 16;  // 0..15 far layer, the rest near layer
constexpr int kBankClouds = 12;
}  // namespace

void CloudParams() {
    SeedRnd(MilliSecs());
    for (int i = 0; i < kClouds; ++i) {
        const bool far = i < kFarClouds;
        const double lowestAlpha = far ? 0.5 : 0.875;
        const double largestScale = far ? 2 : 2.5;
        CloudA[i] = static_cast<float>(Rnd(lowestAlpha, 0.999));
        CloudW[i] = static_cast<float>(Rnd(0.5, largestScale));
        const float r = static_cast<float>(Rnd(0.75, largestScale));
        CloudH[i] = std::max(0.75f * CloudW[i], std::min(1.75f * CloudW[i], r));
        XCL[i] = static_cast<float>(Rand(-7500, 7500));
        YCL[i] = static_cast<float>(Rand(-4000, 4000));
        if (i < kBankClouds) XFO[i] = static_cast<float>(Rand(-7500, 7500));
    }
}

// The far cloud layer: sixteen clouds behind everything else, drifting with
// the air at 5/16 of the world's apparent speed, faded near the sea and very
// high up. Offsets are layer units, drawn GG pixels each from the player's
// screen anchor.
#include <algorithm>
#include <cmath>

#include "assets/world_images.h"
#include "core/state.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/cloud_wrap.h"
#include "world/world_stages.h"

namespace {

constexpr int kFarClouds = 16;
// Layer units per foot of travel through the air (the world moves 4).
constexpr float kParallax = 1.25f;
constexpr float kBandX = 10000;
constexpr float kBandY = 5000;
// Random gusts on each drifting axis, ft/s.
constexpr int kGustX = 5;
constexpr int kGustY = 3;
// The picture is four frames side by side, each this wide at scale 1.
constexpr int kCloudFrames = 4;
constexpr float kFrameWidth = 256;

// Full from about 1950 ft to 28050 ft, gone below 50 ft under sea level and
// above 30050 ft.
float AltitudeFade() {
    return std::max(0.0f, std::min(1.0f, 7.525f - 0.0005f * std::fabs(15000 + YY[0])));
}

void Move(int k) {
    XCL[k] = MoveCloud(XCL[k], kBandX, [] {
        return -(kParallax * (XXd[0] + XWd + static_cast<float>(Rand(-kGustX, kGustX))) * dT);
    });
    YCL[k] = MoveCloud(YCL[k], kBandY, [] {
        return -(kParallax * (YYd[0] + YWd + static_cast<float>(Rand(-kGustY, kGustY))) * dT);
    });
}

void Draw(int k, float fade) {
    SetScale(GG * CloudW[k], GG * CloudH[k]);
    SetAlpha(CloudA[k] * fade);
    for (int j = 0; j < kCloudFrames; ++j) {
        DrawImage(Cloudy, GG * (XCL[k] + kFrameWidth * CloudW[k] * static_cast<float>(j)),
                  GG * YCL[k], j);
    }
}

}  // namespace

void FarClouds(PassValues& pass) {
    pass.cloudFade = AltitudeFade();
    for (int k = 0; k < kFarClouds; ++k) {
        // Paused, the clouds hold still but are still drawn.
        if (PAUSE == 0) Move(k);
        Draw(k, pass.cloudFade);
    }
}

// The clouds in front: the near layer of eight clouds drifting past before
// every aircraft, and the low cloud bank over the mid-sea zone, drawn over
// everything else of the world. Offsets are layer units, GG pixels each.
#include <algorithm>
#include <cmath>

#include "assets/world_images.h"
#include "core/state.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/cloud_wrap.h"
#include "world/world_stages.h"

namespace {

constexpr int kCloudFrames = 4;
constexpr float kFrameWidth = 256;

constexpr int kFirstNearCloud = 16;
constexpr int kLastNearCloud = 23;
// Layer units per foot of travel through the air: 0.375 of the world's rate.
constexpr float kNearParallax = 1.5f;
constexpr float kNearBandX = 10000;
constexpr float kNearBandY = 5000;
// Random gusts on each drifting axis, ft/s.
constexpr int kGustX = 5;
constexpr int kGustY = 3;

constexpr int kBankClouds = 12;
// The bank moves with the world itself, 4 units per foot.
constexpr float kBankParallax = 4;
constexpr float kBankBand = 7500;
constexpr float kBankX = 85806;
// 90 ft above the unshifted sea line, in units of GG px.
constexpr float kBankHeight = 360;
constexpr float kBankAlpha = 0.625f;
// Full strength over x 85806, gone 10000 ft away; a quarter fainter in the
// missions.
constexpr float kBankFadePerFoot = 0.0001f;
constexpr float kMissionFade = 0.25f;
constexpr Byte kLastNonMission = 20;

}  // namespace

void NearClouds(PassValues& pass) {
    SetOrigin(XO[0], YO[0]);
    SetRotation(0);
    SetColor(255, 255, 255);
    for (int k = kFirstNearCloud; k <= kLastNearCloud; ++k) {
        if (PAUSE == 0) {
            XCL[k] = MoveCloud(XCL[k], kNearBandX, [] {
                return -(kNearParallax *
                         (XXd[0] + XWd + static_cast<float>(Rand(-kGustX, kGustX))) * dT);
            });
            YCL[k] = MoveCloud(YCL[k], kNearBandY, [] {
                return -(kNearParallax *
                         (YYd[0] + YWd + static_cast<float>(Rand(-kGustY, kGustY))) * dT);
            });
        }
        SetScale(GG * CloudW[k], GG * CloudH[k]);
        SetAlpha(CloudA[k] * pass.cloudFade);
        for (int f = 0; f < kCloudFrames; ++f) {
            DrawImage(Cloudy, GG * (XCL[k] + kFrameWidth * CloudW[k] * static_cast<float>(f)),
                      GG * YCL[k], f);
        }
    }
}

void CloudBank(PassValues&) {
    // Unrotated: the contact response left rotation 0 and nothing since turns.
    SetOrigin(static_cast<float>(GWQ), static_cast<float>(GHG) - kBankHeight * GG);
    SetColor(255, 255, 255);
    const float mission = START > kLastNonMission ? kMissionFade : 0.0f;
    const float fade = std::max(0.0f, 1 - kBankFadePerFoot * std::fabs(kBankX - XOS) - mission);
    for (int k = 0; k < kBankClouds; ++k) {
        if (PAUSE == 0) {
            XFO[k] =
                MoveCloud(XFO[k], kBankBand, [] { return -(kBankParallax * (XXd[0] + XWd) * dT); });
        }
        SetScale(GG_4 * CloudW[k], GG_4 * CloudH[k]);
        SetAlpha(kBankAlpha * CloudA[k] * fade);
        for (int f = 0; f < kCloudFrames; ++f) {
            DrawImage(Cloudy, GG * (XFO[k] + 4 * kFrameWidth * CloudW[k] * static_cast<float>(f)),
                      YG, f);
        }
    }
}

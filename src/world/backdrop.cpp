// The backdrop behind the world: the photographic skyline of the hills around
// the home runway, or the volcano groups on the sea horizon. Both scroll slower
// than the ground, so they read as far away.
#include <cstdlib>

#include "assets/world_images.h"
#include "core/state.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "world/world_stages.h"

namespace {

// Both layers hang from a row two pixels above the instrument strip.
constexpr int kBaseRowAboveStrip = 170;

// The skyline is shown over land while the view's left edge lies within four
// miles of the lap's seam; before the seam it counts its scroll one lap back,
// so the panorama runs on across the seam without a jump.
constexpr float kSkylineFrom = 147840;
constexpr float kSkylineTo = 21120;
constexpr int kSkylineFrames = 40;
constexpr int kSkylineFrameStep = 500;       // picture width of a frame at scale 10, over GG
constexpr int kSkylineLeftmost = -3200;      // frame 0's handle before the scroll, over GG
constexpr float kSkylineScrollRate = 0.25f;  // of GG pixels per foot: 1/16 of the ground's
constexpr float kSkylineAlpha = 0.675f;

constexpr int kVolcanoGroups = 8;
constexpr int kFirstVolcanoX = 47520;   // 9 miles into the lap
constexpr int kVolcanoSpacing = 10560;  // 2 miles
constexpr int kVolcanoFrames = 4;
constexpr int kVolcanoFrameWidth = 261;
constexpr float kVolcanoAlpha = 0.325f;
// Group 4, in the middle, is the smallest and the bluest.
constexpr int kMiddleGroup = 4;

}  // namespace

void Backdrop() {
    if (OCEAN == 0 && (XOS > kSkylineFrom || XOS < kSkylineTo)) {
        Skyline();
    } else if (OCEAN != 0) {
        Volcanoes();
    }
}

void Skyline() {
    SetOrigin(0, static_cast<float>(GH - kBaseRowAboveStrip));
    SetScale(GG_10, GG_10);
    SetAlpha(kSkylineAlpha);
    SetColor(255, 255, 255);

    const int scroll = XOS <= kSkylineFrom ? Int(XOS) : Int(XOS - static_cast<float>(LapLength));
    const float offset = kSkylineScrollRate * (XO[0] - static_cast<float>(scroll) * GG);
    // Frames are culled by their centre, a quarter screen beyond either edge.
    const int margin = Int(GW * 0.25);
    const int farBound = Int(GW * 1.25);
    // The skyline sinks by a quarter of the world's own downward shift.
    const float y = 0.25f * (YG - YOG);
    for (int k = 0; k < kSkylineFrames; ++k) {
        const float x = offset + GG * static_cast<float>(kSkylineFrameStep * k + kSkylineLeftmost);
        if (x > static_cast<float>(-margin) && x < static_cast<float>(farBound)) {
            DrawImage(Nelson, x, y, k);
        }
    }
}

void Volcanoes() {
    const int window = 3 * GW;
    for (int i = 0; i < kVolcanoGroups; ++i) {
        // Half the ground's rate: the groups stand far behind the sea.
        const float x = (static_cast<float>(kFirstVolcanoX + kVolcanoSpacing * i) - XOS) * GG_2;
        if (!(x > static_cast<float>(-window) && x < static_cast<float>(window))) continue;
        const int fromMiddle = std::abs(i - kMiddleGroup);
        SetOrigin(0, static_cast<float>(GH - kBaseRowAboveStrip));
        const float scale = GG * (3 + 0.25f * static_cast<float>(fromMiddle));
        SetScale(scale, scale);
        SetAlpha(kVolcanoAlpha);
        SetColor(80, 80, 120 - 10 * fromMiddle);
        for (int j = 0; j < kVolcanoFrames; ++j) {
            DrawImage(Volcano, x + scale * kVolcanoFrameWidth * static_cast<float>(j), YG + 3, j);
        }
    }
}

#include "hud/position_display.h"

#include <algorithm>
#include <cmath>

#include "assets/world_images.h"
#include "core/state.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"

namespace {

// The window of the panel picture, from the display origin 19 px above the
// middle of the screen's bottom edge: 182 px either side, 143 up, 12 down.
constexpr int kWindowLeft = 182;
constexpr int kWindowWidth = 364;
constexpr int kWindowTop = 162;
constexpr int kWindowHeight = 155;
constexpr int kOriginAboveBottom = 19;

// The sea zone's landing place, and the lap ends where the runway lies.
constexpr float kSeaZoneMiddle = 84480;
constexpr float kSeaZoneFrom = 42240;
constexpr float kSeaZoneTo = 126720;

// The zones of the zoom rule, the blue boxes of the charts.
constexpr int kZoom2Reach = 10560;
constexpr float kZoom2Height = -7920;
constexpr int kZoom1Reach = 21120;
constexpr float kZoom1Height = -15840;

constexpr float kZoomMin = 0.3125f;
constexpr float kZoomMax = 2;
constexpr float kZoomSettled = 0.000001f;
constexpr float kZoomStepLimit = 0.0375f;
constexpr float kZoomEase = 0.2f;
// Below this the display opens only on two frames of every seven.
constexpr float kSlowZoom = 0.499f;
// From here on the fine chart at scale 1 replaces the coarse one blown up.
constexpr float kFineChartZoom = 1.99f;

// Chart pixels per foot at zoom 2 are 0.01668 / 2 * 2: 2640 ft is 44 pixels,
// the fine chart's tick spacing.
constexpr float kFeetToPixels = 0.01668f;
constexpr float kDotSize = 5;
// Dots stop at 33000 ft so they stay inside the window at every zoom.
constexpr float kHighestDot = -33000;
// Over the sea the player's dot stands 62 ft higher than the plane.
constexpr float kSeaLift = 62;

void ApproachLineAndHills(float units) {
    SetScale(units, units);
    SetColor(200, 0, 0);
    // Turned past a half turn, the rightward line points up to the left at
    // 3 degrees per thousand feet of the left peak setting.
    SetRotation(static_cast<float>(3 * SLOPEL - 180));
    DrawLine(0, 0, 360, 0);
    SetRotation(0);
    SetColor(0, 180, 0);
    SetScale(units, units * SLOPEL);
    DrawPoly(LandL);
    SetScale(units, units * SLOPER);
    DrawPoly(LandR);
}

void Chart() {
    const bool fine = GD >= kFineChartZoom;
    if (OCEAN == 0) ApproachLineAndHills(fine ? 1 : 0.5f * GD);
    SetColor(255, 255, 255);
    if (fine) {
        SetScale(1, 1);
        DrawImage(OCEAN == 0 ? XYdspLF : OPTS < 2 ? XYdspAF : XYdspSF, 0, 0);
    } else {
        SetScale(GD, GD);
        DrawImage(OCEAN == 0 ? XYdspLH : OPTS < 2 ? XYdspAH : XYdspSH, 0, 0);
    }
    // The dots are sized and placed at the display's own zoom.
    SetScale(GD, GD);
}

// A dot's top-left corner is at `x`, `y`; under scale GD the GD_S square
// becomes 5 x 5 pixels.
void Dot(float x, float y) {
    DrawOval(x, y, GD_S, GD_S);
}

float DotHeight(float yy) {
    return GD_K * std::max(kHighestDot, yy);
}

void Dots(int offset) {
    const float off = static_cast<float>(offset);
    SetColor(10, 10, 220);
    Dot(off * GD_K - 3, DotHeight(YY[0] - kSeaLift * OCEAN) - 3);
    // Shot down or not, the other aircraft stay on the chart.
    SetColor(220, 10, 10);
    for (int i = 1; i <= PLANS; ++i) {
        Dot((off + XX[i] - XX[0]) * GD_K - 2.5f, DotHeight(YY[i]) - 2.5f);
    }
    if (START > 23) {
        SetColor(100, 100, 100);
        for (int i = 0; i < 8; ++i) {
            if (BALON[i] == 0) continue;
            Dot((off + XBL[i] - XX[0]) * GD_K - 2.5f, DotHeight(YBL[i]) - 2.5f);
        }
    }
}

}  // namespace

int DisplayOffset(float xx) {
    if (xx <= kSeaZoneFrom) return Int(xx);
    if (xx <= kSeaZoneTo) return Int(xx - kSeaZoneMiddle);
    return Int(xx - static_cast<float>(LapLength));
}

float DisplayZoomTarget(int offset, float yy) {
    const int reach = std::abs(offset);
    if (reach < kZoom2Reach && yy > kZoom2Height) return 2;
    if (reach < kZoom1Reach && yy > kZoom1Height) return 1;
    return 0.5f;
}

void EaseDisplayZoom(float target) {
    if (std::abs(target - GD) <= kZoomSettled) return;
    if (GD > kSlowZoom || Cont6 == 0 || Cont6 == 3) {
        const float step = std::clamp(target - GD, -kZoomStepLimit, kZoomStepLimit);
        GD = std::clamp(GD + kZoomEase * step, kZoomMin, kZoomMax);
    }
    GD_S = kDotSize / GD;
    GD_K = kFeetToPixels * GD / 2;
}

void PositionDisplay() {
    SetViewport(GWH - kWindowLeft, GH - kWindowTop, kWindowWidth, kWindowHeight);
    SetOrigin(static_cast<float>(GWH), static_cast<float>(GH - kOriginAboveBottom));
    const int offset = DisplayOffset(XX[0]);
    EaseDisplayZoom(DisplayZoomTarget(offset, YY[0]));
    SetLineWidth(1);
    Chart();
    Dots(offset);
}

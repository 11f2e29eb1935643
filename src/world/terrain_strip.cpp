#include <algorithm>

#include "assets/images.h"
#include "core/state.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "world/contact_tests.h"
#include "world/world_stages.h"

namespace {

// Columns 5181 to 15939 carry waves: the open sea of the lap and 99 columns
// beyond it on either side.
constexpr int kFirstWaveColumn = 5181;
constexpr int kLastWaveColumn = 15939;
// The open sea stores 300 quarter-feet; a column is land below 250.
constexpr float kLandBelow = 250;
// The sea surface of a column without waves, in pixels below the sea line at
// every zoom: out of reach of every part of the aircraft.
constexpr float kStillSeaY = 300;

// One wave spans 21.12 columns (1000 waves a lap); the crests run toward lower
// columns at 67 degrees of phase a second.
constexpr double kWaveDegreesPerColumn = 17.045454;
constexpr double kWaveDegreesPerSecond = 67;
constexpr double kWaveTiltPerSlope = 0.45;

constexpr int kSeaFrame = 5;
constexpr float kSurfaceAlpha = 0.875f;
constexpr float kUndergroundAlpha = 0.995f;

void DrawSea(StripColumn& c) {
    SetTransform(0, GG, 1);
    SetAlpha(kSurfaceAlpha);
    SetColor(80, 100, 200);
    const int phase = Int(kWaveDegreesPerSecond * TT + kWaveDegreesPerColumn * c.index) % 360;
    c.seaY = static_cast<float>(GG_12 * SinT[phase] - GG_12);
    const auto tilt = static_cast<float>(CosT[phase] * kWaveDegreesPerColumn * kWaveTiltPerSlope);
    // The wave block hangs 64 px below the surface at every zoom.
    DrawImage(Waves, c.screenX, c.seaY, 0);
    SetTransform(tilt, GG, GG);
    SetColor(255, 255, 255);
    DrawImage(Surface, c.screenX, c.seaY, kSeaFrame);
}

void DrawLand(const StripColumn& c) {
    const auto& under = CB[c.index];
    // A zero red component marks a column without underground (the deck).
    if (under[0] > 0) {
        SetTransform(0, GG, 1);
        SetAlpha(kUndergroundAlpha);
        SetColor(under[0], under[1], under[2]);
        DrawImage(UnderG, c.screenX, c.landY, 0);
    }
    SetTransform(RT[c.index], GG, GG);
    SetAlpha(kSurfaceAlpha);
    SetColor(255, 255, 255);
    DrawImage(Surface, c.screenX, c.landY, CT[c.index]);
}

}  // namespace

void TerrainStrip(PassValues& pass) {
    pass.contact = {};
    pass.lowestStripColumn = 32760;
    pass.highestStripColumn = 0;

    SetOrigin(0, YOS);
    SetScale(GG, GG);
    SetAlpha(kSurfaceAlpha);
    SetColor(255, 255, 255);

    const int firstColumn = Int(4 * XOS + 0.5f) / 32;
    const int last = BRICKS + 1;
    for (int i = 0; i <= last; ++i) {
        const int unwrapped = firstColumn + i;
        StripColumn c;
        c.index = unwrapped % LapColumns;
        // From the unwrapped column, so the screen x keeps growing across the
        // lap's seam.
        c.screenX = (static_cast<float>(8 * unwrapped) - XOS) * GG_4;
        pass.lowestStripColumn = std::min(pass.lowestStripColumn, c.index);
        pass.highestStripColumn = std::max(pass.highestStripColumn, c.index);
        c.landY = GG * YT[c.index];
        c.seaY = kStillSeaY;

        if (c.index >= kFirstWaveColumn && c.index <= kLastWaveColumn) DrawSea(c);
        if (YT[c.index] < kLandBelow) DrawLand(c);
        ContactTests(pass, c, i == 0);
    }
}

// The guide lines: a red approach line down to the home runway or to the
// landing area in the middle of the sea, and, in the torpedo missions, the
// green line under which the torpedo must be dropped.
#include "core/state.h"
#include "platform/draw2d.h"
#include "world/world_stages.h"

namespace {

constexpr float kLineAlpha = 0.375f;

// Over land the line leads to the lap's end, the start of the home runway,
// at 3 degrees for every thousand feet of the left peak's height setting.
constexpr float kLandWindowStart = 147840;
constexpr float kLapEnd = 168960;
// Over the sea it leads to the island runway or the carrier deck at 3 degrees.
constexpr float kOceanWindowStart = 64000;
constexpr float kOceanWindowEnd = 84480;
constexpr float kIslandTouchdown = 84680;
constexpr float kDeckTouchdown = 85600;
constexpr int kOceanSlope = 3;

// The torpedo release ceiling, 62 ft (248 GG px), shown while an afloat
// battleship lies less than 2800 or 3200 ft right of the view's left edge,
// the same zones in which the release key works.
constexpr float kCeilingHeight = 248;
constexpr float kCeilingHalfLength = 12000;  // 3000 ft of world either side
constexpr float kShipOneX = 63360;
constexpr float kShipOneZone = 60560;
constexpr float kShipTwoX = 105600;
constexpr float kShipTwoZone = 102400;

// Both halves of one straight line through the origin, as long as the screen
// is wide each way; the rotation in force tilts it.
void LineThroughOrigin(float halfLength) {
    DrawLine(0, 0, -halfLength, 0, true);
    DrawLine(0, 0, halfLength, 0, true);
}

bool TorpedoTargetAhead() {
    if (OPTS != 3 || START >= 24) return false;
    if (XOS > kShipOneZone && XOS < kShipOneX && BATTL[1] != 0) return true;
    return XOS > kShipTwoZone && XOS < kShipTwoX && BATTL[2] != 0;
}

// Drawn with the rotation in force: its windows never meet the ocean
// approach window, so in a frame that draws it nothing has turned it yet.
void BattleshipHeightLine() {
    if (!TorpedoTargetAhead()) return;
    SetOrigin(GG_125, YOS - GG * kCeilingHeight);
    SetColor(20, 220, 20);
    LineThroughOrigin(GG * kCeilingHalfLength);
}

}  // namespace

void GuideLines(PassValues&) {
    SetScale(1, 1);
    SetLineWidth(GG_8);
    SetAlpha(kLineAlpha);
    SetColor(225, 20, 20);
    const float halfLength = static_cast<float>(GW);

    if (OCEAN == 0) {
        if (XOS > kLandWindowStart && XOS < kLapEnd) {
            // The origin stands where a descent at the line's slope from the
            // view's left edge would be; the rotation is left for the sight.
            SetOrigin(GG_125, YOS + (static_cast<float>(SLOPEL) * GG_lasr) * (XOS - kLapEnd));
            SetRotation(static_cast<float>(3 * SLOPEL));
            LineThroughOrigin(halfLength);
        }
        return;
    }
    if (XOS > kOceanWindowStart && XOS < kOceanWindowEnd) {
        const float touchdown = OPTS == 1 ? kIslandTouchdown : kDeckTouchdown;
        SetOrigin(GG_125, YOS + GG_lasr * (XOS - touchdown));
        SetRotation(kOceanSlope);
        LineThroughOrigin(halfLength);
    }
    BattleshipHeightLine();
}

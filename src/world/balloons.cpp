// The balloon sorties: eight bomb-carrying balloons drift with the wind toward
// the home runway and the carrier deck, keep between 200 and 800 ft above the
// surface, and blow up there unless the player's gun pops them first.
#include <algorithm>
#include <cmath>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "flight/terrain.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/gun_sight.h"
#include "world/world_stages.h"

namespace {

constexpr int kBalloons = 8;

constexpr float kBalloonAlpha = 0.75f;
constexpr float kSightAlpha = 0.625f;
constexpr float kDotAlpha = 0.2f;

// Drift: half the wind at the surface, the whole wind at 500 ft, more above,
// with a jitter of up to 5 ft/s either way.
constexpr float kDriftAtSurface = 0.5f;
constexpr float kDriftPerFoot = 0.001f;
constexpr int kDriftJitter = 5;
// Height keeping: a push of a quarter ft/s per frame back into the band, a
// random nudge, and a slight pull of the vertical speed toward zero.
constexpr int kBandTop = 800;
constexpr int kBandBottom = 200;
constexpr int kClimbJitter = 2;
constexpr float kClimbStep = 0.25f;
constexpr float kClimbDamping = 0.001f;
constexpr float kFastestSink = 30;
constexpr float kFastestRise = -40;

// Strikes: over the home runway or the carrier deck a balloon is pulled down
// and blows up once it comes within 20 ft of the surface.
constexpr float kRunwayStart = 0;
constexpr float kRunwayEnd = 2640;
constexpr float kDeckStart = 84480;
constexpr float kDeckEnd = 85400;
constexpr float kSinkBoost = 2.25f;
constexpr int kStrikeClearance = 20;
constexpr float kCarrierX = 85000;
constexpr float kCarrierNear = 3000;

// A balloon more than half a lap from the player is moved one lap closer,
// once every seven frames.
constexpr float kHalfLap = 84480;
constexpr int kWrapPhase = 5;

// The gun pops a balloon whose centre lies within about 12 ft of the nose
// line (aim error times distance, degree-feet) and nearer than 1000 ft.
constexpr float kGunReach = 1000;
constexpr float kGunSpread = 700;

bool OverStrikeZone(float x) {
    return (x > kRunwayStart && x < kRunwayEnd) || (x > kDeckStart && x < kDeckEnd);
}

// The whole feet between the balloon and the ground, deck or sea under it,
// negative when it is below that surface.
void MeasureClearance(int k) {
    const int column = TerrainColumn(XBL[k]);
    const float surface = 0.25f * std::min(0.0f, YT[column]);
    YHTBL[k] = Int(static_cast<double>(surface) - static_cast<double>(YBL[k]));
}

// Both speeds change once per frame, not per second: only the move is
// scaled by the time step.
void DriftAndKeepHeight(int k) {
    const int clearance = YHTBL[k];
    const float drift = -XWd * (kDriftAtSurface + kDriftPerFoot * static_cast<float>(clearance));
    XBLd[k] = drift + static_cast<float>(Rand(-kDriftJitter, kDriftJitter));
    const int push = clearance > kBandTop ? 1 : clearance < kBandBottom ? -1 : 0;
    const float nudge = static_cast<float>(push + Rand(-kClimbJitter, kClimbJitter));
    YBLd[k] = YBLd[k] + kClimbStep * (nudge - kClimbDamping * YBLd[k]);
    YBLd[k] = std::max(kFastestRise, std::min(kFastestSink, YBLd[k]));
    XBL[k] = XBL[k] + XBLd[k] * dT;
    YBL[k] = YBL[k] + YBLd[k] * dT;
}

// Where a bursting balloon's explosion is drawn, in screen x.
int BurstPoint(int k) {
    return Int(GG_4 * (XBL[k] - XX[0]) + XO[0]);
}

// At most one balloon strikes per sortie: the first sets BOOMB, which stops
// both the pull and any further strike. The burst point is set at once, as
// the explosion starts in this frame's effect calls.
void Strike(int k) {
    if (!OverStrikeZone(XBL[k])) return;
    if (BOOMB == 0) YBLd[k] += kSinkBoost;
    if (BOOMB != 0 || YHTBL[k] >= kStrikeClearance) return;
    BOOMB = 1;
    BALON[k] = 2;
    XBURST = BurstPoint(k);
    PlaySound(ExploShip, ChanTen);
    ScoreMSG =
        std::abs(XBL[k] - kCarrierX) < kCarrierNear ? "CARRIER BOMBED -120" : "RUNWAY BOMBED -120";
}

// A balloon left behind across the lap's seam comes back into the player's
// lap. The offsets stay as they were for the rest of this frame.
void WrapTowardPlayer(int k, float offsetX) {
    if (Cont6 != kWrapPhase) return;
    if (offsetX > kHalfLap) {
        XBL[k] -= static_cast<float>(LapLength);
    } else if (offsetX < -kHalfLap) {
        XBL[k] += static_cast<float>(LapLength);
    }
}

void FlyingBalloon(int k, PassValues& pass) {
    if (PAUSE == 0) {
        MeasureClearance(k);
        DriftAndKeepHeight(k);
        Strike(k);
    }
    const float dx = XBL[k] - XX[0];
    const float dy = YBL[k] - YY[0];
    WrapTowardPlayer(k, dx);

    DrawImage(Balloon, GG_4 * dx, GG_4 * dy, 0);
    const float distance = std::sqrt(dy * dy + dx * dx);
    const float bearing = static_cast<float>(ATan2(dy, -dx));
    pass.balloonDistance[k] = distance;
    pass.balloonBearing[k] = bearing;

    // A balloon that has just struck keeps its explosion and its penalty.
    if (BALON[k] != 1 || FIRE[0] == 0 || DOWN[0] != 0) return;
    if (distance < kGunReach && std::abs(AimAngle(bearing, RR[0])) * distance < kGunSpread) {
        PlaySound(Explode, ChanFive);
        ScoreMSG = "BALLOON POPPED +30";
        BALON[k] = 0;
    }
}

// In the balloon sorties this sight is the only one: there are no other
// aircraft to bring up the aircraft sight.
void BalloonSight(const PassValues& pass) {
    CentreOnSight();
    SetScale(1, 1);
    SetAlpha(kSightAlpha);
    DrawImage(GunSight, 0, 0, 0);
    SetAlpha(kDotAlpha);
    SetColor(64, 64, 64);
    for (int j = 0; j < kBalloons; ++j) {
        const int k = (NBL + j) % kBalloons;
        if (BALON[k] != 1) continue;
        const float distance = pass.balloonDistance[k];
        const float aim = AimAngle(pass.balloonBearing[k], RR[0]);
        if (distance < kAimDotReach && aim < kAimDotCeiling) DrawAimDot(aim, distance);
    }
}

}  // namespace

void Balloons(PassValues& pass) {
    // Every balloon, and the sight over them, is drawn from the player's
    // anchor in light grey; nothing inside the pass changes that.
    SetOrigin(XO[0], YO[0]);
    SetTransform(0, GG, GG);
    SetColor(224, 224, 224);
    SetAlpha(kBalloonAlpha);
    // The starting slot turns every frame, so no balloon is always drawn on
    // top or always has the last word in the score slot.
    for (int j = 0; j < kBalloons; ++j) {
        const int k = (NBL + j) % kBalloons;
        if (BALON[k] == 1) {
            FlyingBalloon(k, pass);
        } else if (BALON[k] == 2) {
            XBURST = BurstPoint(k);
        }
    }
    BalloonSight(pass);
    NBL = static_cast<Byte>((NBL + 1) % kBalloons);
}

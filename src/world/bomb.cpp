// The torpedo missions' bomb: slung under the aircraft, dropped low over a
// target zone, falling and running on until it passes the battleship in
// view, which then explodes, heels over and sinks.
#include <cmath>

#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "world/ships.h"
#include "world/world_stages.h"

namespace {

// The bomb hangs 7 ft (28 GG px) from the anchor, square to the fuselage on
// the belly side.
constexpr double kHangDistance = 28;
constexpr double kHangAngle = 90;

// The falling bomb: drag on its ground speed, its own gravity, and below
// 20 ft/s both ways it is drawn at the aircraft's pitch rather than along a
// velocity too slow to point anywhere.
constexpr float kDrag = 0.02f;
constexpr float kGravity = 60;
constexpr float kSlowBomb = 20;

constexpr float kBombAlpha = 0.875f;
constexpr float kBombLength = 0.5625f;  // times GG; the thickness is GG_03125

// The counter steps once every seven frames of the fall.
constexpr int kCountPhase = 5;
constexpr float kSecondShip = 84480;

void Carry() {
    RBM = RR[0];
    const double hang = kHangDistance * GG;
    XBM = static_cast<float>(XO[0] + hang * Cos(RR[0] + kHangAngle));
    YBM = static_cast<float>(YO[0] + hang * Sin(RR[0] + kHangAngle));
    XBMd = XXd[0];
    YBMd = YYd[0];
}

// Only the bomb's offset from the aircraft is integrated, on the screen, so
// it stays tied to where the anchor stood at the release.
void Fall() {
    XBMd = XBMd - kDrag * XBMd * dT;
    YBMd = YBMd + kGravity * dT;
    XBM = XBM + GG_4 * (XBMd - XXd[0]) * dT;
    YBM = YBM + GG_4 * (YBMd - YYd[0]) * dT;
    RBM = static_cast<float>(ATan2(YBMd, XBMd));
    if (std::abs(XBMd) < kSlowBomb && std::abs(YBMd) < kSlowBomb) RBM = RR[0];
}

// The hit is judged on the screen: the falling bomb hits once its x passes
// the battleship's centre line, at whatever depth.
void HitAndSinking(const PassValues& pass) {
    if (Cont6 == kCountPhase) ContB = static_cast<Byte>(ContB + 1);
    const bool shipsInView = OCEAN == 1 && OPTS > 1;
    if (shipsInView && pass.shipScreenX < XBM && BOOMB == 0) {
        BOOMB = 1;
        PlaySound(ExploShip, ChanTen);
        ContB = kSinkStart;
    }
    // A crashed aircraft settles a foot into the sea while the ship burns.
    if (BOOMB != 0 && CRASH != 0) YO[0] = YO[0] + GG_4;
    if (ContB <= kSinkEnd) return;
    // A torpedo that ran out without a hit is simply lost.
    if (BOOMB != 0) {
        BATTL[XOS >= kSecondShip ? 2 : 1] = 0;
        ScoreMSG = "BATTLESHIP SUNK +200";
    }
    BOOMB = 0;
    BOMBS = 0;
}

}  // namespace

void Bomb(PassValues& pass) {
    SetScale(kBombLength * GG, GG_03125);
    SetAlpha(kBombAlpha);
    if (BOMBS == 2) {
        Carry();
    } else if (BOMBS == 1) {
        Fall();
        HitAndSinking(pass);
    }
    // Drawn once more in the pass that ends the fall.
    SetOrigin(XBM, YBM);
    SetRotation(RBM);
    SetColor(128, 128, 128);
    DrawImage(BOMB, 0, 0, 0);
}

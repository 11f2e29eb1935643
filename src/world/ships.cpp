// The ships over the mid-sea zone: in the military sorties and the missions
// the aircraft carrier with its catapult line and the battleship in view with
// its flak; in the civilian sorties the atoll's row of palm trees instead.
#include "world/ships.h"

#include <cmath>

#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/world_stages.h"

namespace {

// The catapult line runs from 10 ft ahead of and 1.5 ft below the aircraft's
// anchor toward a point 120 px ahead that drops as the aircraft rises off the
// deck; the launch ends once the aircraft has passed x 85300.
constexpr float kCatapultAngle = 35;
constexpr float kCatapultReach = 120;
constexpr float kCatapultEnd = 85300;

// The carrier's stern stands where the terrain's deck begins; its eight
// frames of 101 picture pixels join edge to edge at scale GG_44.
constexpr float kCarrierStern = 84480;
constexpr int kCarrierFrames = 8;
constexpr float kCarrierFrameWidth = 101;
// Seen from 2000 ft up the carrier is not drawn at all.
constexpr float kCarrierCeiling = -2000;
constexpr float kShipAlpha = 0.75f;

// A battleship is drawn while the view's left edge lies within 3000 ft of
// it, from two screen widths left of that edge to four right of it.
constexpr float kShipOneX = 63360;
constexpr float kShipTwoX = 105600;
constexpr float kShipNear = 3000;
// It rocks 3 degrees either way, 67 degrees of phase per second.
constexpr double kRockAmplitude = 3;
constexpr double kRockRate = 67;
// Sinking: one pixel down and 1.5 degrees over per step of the counter.
constexpr double kHeelPerStep = 1.5;

// Flak: one burst in ten frames, aimed from 55 ft above the sea at the line
// from a point 27.5 ft up at the ship to the player, while the player is
// below 1000 ft.
constexpr float kFlakCeiling = -1000;
constexpr double kFlakAimHeight = 27.5;

// Palm trees: eight, 300 ft apart, from x 84776 along the atoll's runway.
constexpr float kPalmRowStart = 84476;
constexpr int kPalmTrees = 8;
constexpr float kPalmSpacing = 1200;  // over GG: 300 ft at the world scale

void CatapultLine() {
    SetOrigin(0, 0);
    SetRotation(kCatapultAngle);
    SetLineWidth(GG_4);
    SetAlpha(0.875f);
    SetScale(GG, GG);
    SetColor(255, 20, 20);
    DrawLine(XO[0] + GG_40, YO[0] + GG_6, XO[0] + kCatapultReach, YO[0] + GG_6 * (1 + YHT[0]),
             true);
    if (XX[0] > kCatapultEnd) CATPUL = 0;
}

// The picture only shows the deck; the aircraft rolls on the terrain's deck,
// which lies within 2 ft of the drawn one.
void AircraftCarrier() {
    SetOrigin(0, 0);
    SetAlpha(kShipAlpha);
    SetScale(GG_44, GG_44);
    float x = (kCarrierStern - XOS) * GG_4;
    SetRotation(0);
    SetColor(220, 220, 220);
    const float reach = static_cast<float>(GW_2);
    for (int i = 0; i < kCarrierFrames; ++i) {
        if (x > -reach && x < reach && YY[0] > kCarrierCeiling) DrawImage(Carrier, x, YOS, i);
        x += GG_44 * kCarrierFrameWidth;
    }
}

// Battleship 1 stands in the half of the lap left of the carrier, battleship
// 2 in the other. Drawn under the carrier's origin, alpha and tint. True
// when the ship was drawn.
bool Battleship(PassValues& pass) {
    const bool first = XOS < kCarrierStern;
    const float shipX = first ? kShipOneX : kShipTwoX;
    const Byte afloat = BATTL[first ? 1 : 2];
    if (afloat == 0 || !(std::abs(shipX - XOS) < kShipNear)) {
        pass.shipScreenX = kNoShipNear;
        return false;
    }
    const float x = (shipX - XOS) * GG_4;
    pass.shipScreenX = x;
    if (!(x > static_cast<float>(-GW_2) && x < static_cast<float>(GW_4))) return false;

    const int sink = ShipSinkCount();
    const int phase = Int(std::fmod(kRockRate * static_cast<double>(TT), 360.0));
    const float roll = static_cast<float>(kRockAmplitude * CosT[phase] + kHeelPerStep * sink);
    SetTransform(roll, GG_18, GG_18);
    DrawImage(BattleShip, x, YOS + static_cast<float>(sink), 0);
    pass.shipRoll = roll;
    pass.shipSink = sink;
    return true;
}

// The direction (degrees, clockwise from +x) from the ship toward the
// player, through a point 27.5 ft up at the ship. Straight above or below
// the ship it points up or down rather than dividing by zero.
double FlakAngle(float shipX) {
    const double rise = (-kFlakAimHeight - static_cast<double>(YY[0])) * GG_4;
    const double run = static_cast<double>(shipX) - static_cast<double>(XO[0]);
    if (run == 0) return rise > 0 ? -90 : 90;
    return ATan(rise / run) + (XO[0] < shipX ? 180 : 0);
}

// One strip of tracers for this frame only; the aircraft stage tests the
// aircraft against its outline later in the pass.
void Flak(const PassValues& pass) {
    if (Cont9 != 0 || CRASH != 0 || BOOMB != 0 || !(YY[0] > kFlakCeiling)) return;
    const float shipX = pass.shipScreenX;
    const double angle = FlakAngle(shipX) + Rand(-1, 1);
    SetTransform(static_cast<float>(angle), GG_3, GG_2);
    const float gunY = YOS - GG_220;
    DrawImage(Bullets, shipX, gunY, 0);
    CollideImage(Bullets, Int(shipX), Int(gunY), 0, 0, LAYER_FLAK);
    PlaySound(Gun50cal, ChanSix);
}

}  // namespace

int ShipSinkCount() {
    return BOOMB == 1 ? ContB - kSinkStart : 0;
}

void Ships(PassValues& pass) {
    if (CATPUL != 0) CatapultLine();
    AircraftCarrier();
    if (Battleship(pass)) Flak(pass);
}

void PalmTrees(PassValues&) {
    SetOrigin(0, static_cast<float>(GHG));
    SetAlpha(kShipAlpha);
    SetTransform(0, GG_4, GG_4);
    SetColor(220, 220, 220);
    // The trees stand on the island's runway, 8 ft up, whatever the terrain
    // horizon does.
    const float step = kPalmSpacing * GG;
    float x = (kPalmRowStart - XOS) * GG_4 + step;
    const float left = -0.75f * static_cast<float>(GW);
    const float right = 1.25f * static_cast<float>(GW);
    for (int i = 0; i < kPalmTrees; ++i) {
        if (i != 0) x += step;
        if (x > left && x < right) DrawImage(PalmTree, x, YG - GG_32, 0);
    }
}

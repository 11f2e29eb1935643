#include "world/world_pass.h"

#include <cstdlib>

#include "core/state.h"
#include "hud/scoring.h"
#include "platform/draw2d.h"
#include "world/world_stages.h"

namespace {

// The instrument strip owns the bottom rows of the screen.
constexpr int kInstrumentStripRows = 168;

// The cloud bank hangs near the middle of the lap, over the carrier sorties'
// sea and the missions.
constexpr float kCloudBankX = 85806;
constexpr float kCloudBankReach = 10000;

bool CloudBankInView() {
    const bool sortieHasBank = START == 6 || START == 7 || START > 20;
    return sortieHasBank && std::abs(kCloudBankX - XOS) < kCloudBankReach;
}

}  // namespace

void DrawTop() {
    PassValues pass;
    // The pass's only change of viewport: everything it draws, the effects and
    // the score ticker included, stays above the instrument strip.
    SetViewport(0, 0, GW, GH - kInstrumentStripRows);

    PlaceOtherAircraft(pass);
    HorizontalCamera(pass);
    VerticalCamera(pass);
    FarClouds(pass);

    Backdrop();
    // Guide lines and gun sight only once the aircraft is moving.
    if (XAd[0] > 7) {
        GuideLines(pass);
        GunSightStage(pass);
    }
    if (START > 23) Balloons(pass);
    if (OCEAN == 1) {
        if (OPTS > 1) {
            Ships(pass);
        } else if (OPTS == 1) {
            PalmTrees(pass);
        }
    }
    if (BOMBS != 0) Bomb(pass);

    FlapsStage(pass);
    if (GEARS != 0 || RG < -0.25f || NOGEAR != 0) LandingGear(pass);
    GearMotor(pass);
    if (TAILH != 0 || RH < 4.5f) TailHook(pass);

    if (OPTS > 1 && CRASH == 0 && PAUSE == 0) Gunfire(pass);
    AllAircraft(pass);

    NearClouds(pass);
    TerrainStrip(pass);
    ContactResponse(pass);
    EffectCalls(pass);
    // The close of the effect calls: from here on lines are as wide as the
    // zoom, whatever width the stages before left.
    SetLineWidth(GG);
    if (CloudBankInView()) CloudBank(pass);

    GameScore();
}

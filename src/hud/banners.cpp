#include <cmath>

#include "assets/sounds.h"
#include "core/state.h"
#include "hud/sub_overlays.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/clock.h"
#include "platform/draw2d.h"

namespace {

constexpr float kBannerAlpha = 0.975f;
// The wreck loses 30 ft/s every second on each axis on its own.
constexpr float kWreckDeceleration = 30;
// The explosion follows the crash sound by this much.
constexpr int kCrashToExplosionMs = 50;

void AnnounceCrash() {
    // A plane already shot down was announced by the gunfire; a collision
    // costs nothing more than the crash itself.
    if (DOWN[0] == 0) {
        ScoreMSG = "PLANE CRASH -80";
    } else if (BUMP != 0) {
        ScoreMSG = "COLLISION   0";
    }
    PauseChannel(ChanOne);
    PauseChannel(ChanTwo);
    PlaySound(CrashSnd, ChanSeven);
    Delay(kCrashToExplosionMs);
    PlaySound(Explode, ChanFive);
}

void SlowTheWreck() {
    XXd[0] -= kWreckDeceleration * Sgn(XXd[0]) * dT;
    YYd[0] -= kWreckDeceleration * Sgn(YYd[0]) * dT;
    const float x = XXd[0] + XWd;
    const float y = YYd[0] + YWd;
    XAd[0] = std::sqrt(x * x + y * y);
}

}  // namespace

void StallPlane() {
    SetOrigin(static_cast<float>(GWH), static_cast<float>(GH - 120));
    SetScale(1.875f, 1.875f);
    SetColor(230, 230, 10);
    SetAlpha(kBannerAlpha);
    DrawText(" STALL ", 33, 0);
}

void CrashPlane() {
    // The contact response counts the crash up every frame it still sees it;
    // 1 is only ever found on the first crash frame of a sortie.
    if (CRASH == 1) AnnounceCrash();
    CRASH = 2;
    SlowTheWreck();

    SetOrigin(static_cast<float>(GWH), static_cast<float>(GH - 120));
    SetScale(2, 2);
    SetColor(255, 10, 10);
    SetAlpha(kBannerAlpha);
    DrawText(" CRASH ", -150, 0);
}

void Damages() {
    // Lit for four counts of the damage counter, dark for four; 255 is dark.
    if (ContD % 8 >= 4 || PAUSE != 0 || NODAMG != 0) return;
    SetOrigin(static_cast<float>(GWH), static_cast<float>(GH - 140));
    SetRotation(0);
    SetScale(2, 2);
    SetAlpha(kBannerAlpha);
    SetColor(200, 10, 10);
    DrawText(" DAMAGE ", -62, 0);
    SetScale(1, 1);
}

// Air-to-air gunfire. Hits are decided on one frame in seven by an aim test:
// the angle by which the shooter's nose misses its line of sight to the
// target, times the distance, must stay under a limit. The bullets only show
// the shooting; no bullet is ever compared with an aircraft.
#include <cmath>
#include <cstdlib>

#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/world_stages.h"

namespace {

// The frame phase on which aircraft aim and fire.
constexpr Byte kShootingPhase = 4;
// A target must be nearer than this, ft.
constexpr float kGunRange = 990;
// Aim error (deg) times distance (ft) below this hits: a line of fire passing
// within about 7.5 ft of the target.
constexpr float kAimLimit = 429;

constexpr int kPointsPerHitGiven = 5;
constexpr int kPointsPerHitTaken = 4;
constexpr int kPointsPerShot = 1;
// The twentieth hit brings an aircraft down.
constexpr Byte kHitsToDown = 20;
// Hits numbered 3 to 5, 9 to 11 and 15 to 17 also kick the aircraft hit
// nose up and lift it.
constexpr int kKickCycle = 6;
constexpr int kKickFrom = 3;
constexpr float kKickPitchRate = 24;
constexpr float kKickLift = 6;

// Muzzle speed in screen px per second per unit of zoom (3300 ft/s), and the
// random sideways spread of a bullet's step, px per frame.
constexpr float kMuzzleSpeed = 13200;
constexpr int kSpread = 4;
constexpr int kRingSlots = 4;
// Past this distance (|x| + |y|, px) a bullet is beyond the far limit of
// every zoom (4200 × 1.25 = 5250 px) and is never drawn again until it is
// fired anew, so it stops there instead of running on toward the integer
// range.
constexpr std::int32_t kSpentReach = 8192;

// The angle within -180..180 degrees that points the same way: a nose that
// points at its target misses it by nothing whichever turn the pitch is on.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

bool OnTarget(float missDegrees, float distance) {
    return std::abs(Wrapped(missDegrees) * distance) < kAimLimit;
}

void PlayerHits(int i) {
    PlaySound(Popping, ChanFour);
    SCORE += kPointsPerHitGiven;
    HITS[i] += 1;
    RR[i] += static_cast<float>(Rand(-4, 4));
    if (HITS[i] % kKickCycle >= kKickFrom) {
        RRd[i] -= kKickPitchRate;
        YYd[i] -= kKickLift;
    }
    if (HITS[i] == kHitsToDown) {
        DOWN[i] = 1;
        THROT[i] = 0;
        PlaySound(Explode, ChanFive);
        ScoreMSG = "ENEMY DOWN +80";
    }
}

// The shot that hits is fired in the same pass: the flag becomes a bullet.
void HitsPlayer(int i) {
    FIRE[i] = 1;
    PlaySound(Popping, ChanFour);
    SCORE -= kPointsPerHitTaken;
    HITS[0] += 1;
    RR[0] += static_cast<float>(Rand(-2, 2));
    if (HITS[0] == kHitsToDown) {
        DOWN[0] = 1;
        THROT[0] = 0;
        PlaySound(Explode, ChanFive);
        ScoreMSG = "SHOT DOWN -80";
    }
}

// DRR[i] is the reversed bearing of the player seen from aircraft i, so
// DRR[i] + RR[i] is how far aircraft i's nose misses the player, and half a
// turn off it how far the player's nose misses aircraft i. An aircraft the
// player aims at cannot hit the player in that frame, fired at or not.
void AimTests(int i) {
    if (i == 0 || DDD[i] >= kGunRange) return;
    if (OnTarget(DRR[i] + RR[0] - 180, DDD[i])) {
        // A shot-down player's guns are silent.
        if (FIRE[0] != 0 && DOWN[0] == 0) PlayerHits(i);
        return;
    }
    if (DOWN[0] == 0 && OnTarget(DRR[i] + RR[i], DDD[i])) HitsPlayer(i);
}

// The oldest of the aircraft's four bullets leaves the gun along the nose at
// muzzle speed, in whole pixels per frame at this frame's step and zoom.
void Fire(int i) {
    const int n = (Nbul[i] + 1) % kRingSlots;
    Nbul[i] = static_cast<Byte>(n);
    Xbul[i][n] = 0;
    Xbuld[i][n] =
        Int(GG * kMuzzleSpeed * Cos_RR[i] * dT + static_cast<float>(Rand(-kSpread, kSpread)));
    Ybul[i][n] = 0;
    Ybuld[i][n] = Int(GG * kMuzzleSpeed * Sin_RR[i] * dT);
    Rbul[i][n] = Int(RR[i]);
    PlaySound(MachGun, ChanThree);
    if (i == 0) {
        SCORE -= kPointsPerShot;
    } else {
        FIRE[i] = 0;
    }
}

// Bullets are offsets from their aircraft's screen position: they share its
// every later move on the screen on top of their own steps.
void MoveAndDrawBullets(int i) {
    SetOrigin(XO[i], YO[i]);
    SetScale(GG_bult, GG_bult);
    SetColor(255, 255, 255);
    for (int k = 0; k < kRingSlots; ++k) {
        SetRotation(static_cast<float>(Rbul[i][k]));
        if (std::abs(Xbul[i][k]) + std::abs(Ybul[i][k]) < kSpentReach) {
            Xbul[i][k] += Xbuld[i][k];
            Ybul[i][k] += Ybuld[i][k];
        }
        const float reach = static_cast<float>(std::abs(Xbul[i][k]) + std::abs(Ybul[i][k]));
        if (reach > GG_24 && reach < GG_4200) {
            DrawImage(Bullet, static_cast<float>(Xbul[i][k]), static_cast<float>(Ybul[i][k]), 0);
        }
    }
}

}  // namespace

void Gunfire(PassValues&) {
    const Byte last = PLANS;
    for (int i = 0; i <= last; ++i) {
        if (Cont6 == kShootingPhase && DOWN[i] == 0) {
            AimTests(i);
            if (FIRE[i] != 0) Fire(i);
        }
        MoveAndDrawBullets(i);
    }
}

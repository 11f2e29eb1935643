// The smoke store: oil smoke, smoke trails and explosions, one column of 64
// puffs each. A call is one full step of its column, so a column called twice
// in a frame moves twice as fast.
#include "assets/images.h"
#include "core/state.h"
#include "hud/effects.h"
#include "platform/bmath.h"
#include "platform/draw2d.h"
#include "platform/random.h"

namespace {

constexpr int kSlots = 64;
constexpr int kExplosionColumn = 4;
// The explosion drifts 16 px/s with each ft/s of wind and rises toward
// 1000 px/s.
constexpr float kWindDrift = 16;
constexpr float kRise = 1000;

enum class Kind { Oil, Trail, Explosion };

// The random term, the same on both axes.
float Jitter(float range) {
    return 2.0f * static_cast<float>(Rand(Int(-range), Int(range)));
}

float Spread() {
    return static_cast<float>(Rand(Int(-GG_24), Int(GG_24)));
}

// Rebirth of the column's head slot, the step's random term `a` already drawn.
void Rebirth(Kind kind, int s, int c, float a) {
    if (kind == Kind::Oil) {
        XSM[s][c] = static_cast<float>(Rnd(-GG_8, GG_8));
        YSM[s][c] = static_cast<float>(Rnd(-GG_8, GG_8));
    } else {
        XSM[s][c] = Spread();
        YSM[s][c] = Spread();
    }
    if (kind == Kind::Explosion) {
        XSMd[s][c] = 3 * a;
        YSMd[s][c] = 3.0f * static_cast<float>(Rand(Int(-GG_220), 1));
    } else {
        XSMd[s][c] = 0;
        YSMd[s][c] = 0;
    }
}

void Step(Kind kind, int c, float range, int plane) {
    for (int i = 0; i < kSlots; ++i) {
        const int s = (NSM[c] + i) % kSlots;
        const float a = Jitter(range);
        float ax = a, ay = a;
        if (i == 0) {
            Rebirth(kind, s, c, a);
        } else if (kind == Kind::Explosion) {
            ax = (a - XSMd[s][c]) - kWindDrift * XWd;
            ay = (a - YSMd[s][c]) - kRise;
        } else {
            // The aircraft's own motion pushes the puffs back; their velocity
            // adds to it rather than dragging.
            ax = a - (GG_4 * XXd[plane] - XSMd[s][c]);
            ay = a - (GG_4 * YYd[plane] - YSMd[s][c]);
        }
        XSMd[s][c] += ax * dT;
        YSMd[s][c] += ay * dT;
        XSM[s][c] += XSMd[s][c] * dT;
        YSM[s][c] += YSMd[s][c] * dT;
    }
    NSM[c] = static_cast<Byte>((NSM[c] + 1) % kSlots);
}

// Newest puff first, so the oldest, largest and faintest lie on top.
void Draw(Kind kind, int c, float alphaStep) {
    for (int j = kSlots - 1; j >= 0; --j) {
        if (kind == Kind::Oil && DOWN[0] != 0) continue;
        const int s = (NSM[c] + j) % kSlots;
        SetAlpha(alphaStep * static_cast<float>(j + 4));
        if (kind == Kind::Explosion) {
            const float grow = (8 - 0.1f * static_cast<float>(j)) * GG;
            SetScale(grow, grow);
        }
        DrawImage(Smoke, XSM[s][c], YSM[s][c]);
    }
}

}  // namespace

void EngineOil() {
    SetOrigin(XO[0], YO[0]);
    SetColor(40, 40, 40);
    SetScale(GG_03125, GG_03125);
    Step(Kind::Oil, 0, GG_2, 0);
    Draw(Kind::Oil, 0, 0.0075f);
}

void DrawSmoke(int plane) {
    SetOrigin(XO[plane], YO[plane]);
    SetColor(40, 40, 40);
    SetScale(GG_18, GG_18);
    Step(Kind::Trail, plane, GG_220, plane);
    Draw(Kind::Trail, plane, 0.0025f);
}

void Explosion(int x) {
    SetOrigin(static_cast<float>(x), YOS);
    SetColor(40, 40, 40);
    Step(Kind::Explosion, kExplosionColumn, GG_220, 0);
    Draw(Kind::Explosion, kExplosionColumn, 0.005f);
}

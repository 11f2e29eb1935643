#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "core/zoom.h"
#include "hud/effects.h"
#include "hud_fixture.h"
#include "random_script.h"

namespace {

using hud_test::Draw;
using hud_test::Overlays;
using test_support::DrawCall;
using test_support::DrawKind;

class SmokeStore : public Overlays {
  protected:
    void SetUp() override {
        Overlays::SetUp();
        for (auto* a : {&XSM, &YSM, &XSMd, &YSMd}) {
            for (auto& row : *a) row.fill(0);
        }
        NSM.fill(0);
        Zoom(1);
        XO = {300, 400, 500, 600, 0};
        YO = {200, 250, 300, 350, 0};
        YOS = 700;
        XXd.fill(0);
        YYd.fill(0);
        XWd = 0;
        DOWN.fill(0);
        dT = 0.02f;
    }

    static void Zoom(float gg) {
        GG = gg;
        GainAdjust();
    }

    std::vector<Draw> Puffs() const { return Named("Smoke"); }
};

struct Effect {
    const char* name;
    std::function<void()> call;
    int column;
    float anchorX, anchorY;
    float alphaStep;
    float newestScale, oldestScale;  // times GG
};

std::vector<Effect> Effects() {
    return {{"EngineOil", [] { EngineOil(); }, 0, 300, 200, 0.0075f, 0.3125f, 0.3125f},
            {"DrawSmoke(2)", [] { DrawSmoke(2); }, 2, 500, 300, 0.0025f, 1.8f, 1.8f},
            {"Explosion(-900)", [] { Explosion(-900); }, 4, -900, 700, 0.005f, 1.7f, 8}};
}

TEST_F(SmokeStore, AStepRebirthsTheHeadAndDrawsNewestFirst) {
    for (const Effect& e : Effects()) {
        for (int head : {0, 37, 63}) {
            SCOPED_TRACE(e.name);
            SCOPED_TRACE(head);
            NSM[e.column] = static_cast<Byte>(head);
            Clear();
            e.call();
            EXPECT_EQ(NSM[e.column], (head + 1) % 64);
            const std::vector<Draw> puffs = Puffs();
            ASSERT_EQ(puffs.size(), 64u);
            // The newborn first, about the column's anchor, at the largest alpha.
            EXPECT_FLOAT_EQ(puffs[0].x, e.anchorX + XSM[head][e.column]);
            EXPECT_FLOAT_EQ(puffs[0].y, e.anchorY + YSM[head][e.column]);
            EXPECT_NEAR(puffs[0].alpha, e.alphaStep * 67, 1e-6);
            EXPECT_NEAR(puffs[0].scaleX, e.newestScale, 1e-5);
            // The oldest last, on top.
            const int oldest = (head + 1) % 64;
            EXPECT_FLOAT_EQ(puffs[63].x, e.anchorX + XSM[oldest][e.column]);
            EXPECT_NEAR(puffs[63].alpha, e.alphaStep * 4, 1e-6);
            EXPECT_NEAR(puffs[63].scaleX, e.oldestScale, 1e-5);
            EXPECT_EQ((std::vector{puffs[0].red, puffs[0].green, puffs[0].blue}),
                      (std::vector{40, 40, 40}));
        }
    }
}

TEST_F(SmokeStore, ExplosionPuffsGrowAsTheyAge) {
    Zoom(0.5f);
    Explosion(100);
    const std::vector<Draw> puffs = Puffs();
    ASSERT_EQ(puffs.size(), 64u);
    for (int n = 0; n < 64; ++n) {
        const int j = 63 - n;
        EXPECT_NEAR(puffs[n].scaleX, (8 - 0.1f * j) * 0.5f, 1e-5) << n;
        EXPECT_NEAR(puffs[n].alpha, 0.005f * (j + 4), 1e-6) << n;
    }
    EXPECT_NEAR(puffs[63].scaleX * 127, 4 * 127, 1e-3) << "the oldest is 512 px across at 0.5";
}

TEST_F(SmokeStore, NewbornsLieAboutTheAnchorAsEachEffectPlacesThem) {
    // Without time passing a step leaves every newborn where it was placed.
    dT = 0;
    for (float gg : {0.1875f, 0.5f, 1.25f}) {
        SCOPED_TRACE(gg);
        Zoom(gg);
        const int spread = static_cast<int>(24 * gg);
        const int flak = static_cast<int>(220 * gg);
        bool fractional = false;
        for (int call = 0; call < 64; ++call) {
            EngineOil();
            DrawSmoke(1);
            Explosion(0);
        }
        for (int s = 0; s < 64; ++s) {
            EXPECT_GE(XSM[s][0], -8 * gg);
            EXPECT_LT(XSM[s][0], 8 * gg);
            EXPECT_GE(YSM[s][0], -8 * gg);
            EXPECT_LT(YSM[s][0], 8 * gg);
            fractional = fractional || XSM[s][0] != std::trunc(XSM[s][0]);
            EXPECT_EQ(XSMd[s][0], 0);
            for (int c : {1, 4}) {
                for (float v : {XSM[s][c], YSM[s][c]}) {
                    EXPECT_EQ(v, std::trunc(v)) << "whole pixels";
                    EXPECT_LE(std::abs(v), spread);
                }
            }
            EXPECT_EQ(YSMd[s][1], 0);
            // Thrown out at three times the step's random term, and up.
            const float vx = XSMd[s][4], vy = YSMd[s][4];
            EXPECT_EQ(std::fmod(vx, 6.0f), 0) << vx;
            EXPECT_LE(std::abs(vx), 6 * flak);
            EXPECT_EQ(std::fmod(vy, 3.0f), 0) << vy;
            EXPECT_GE(vy, -3 * flak);
            EXPECT_LE(vy, 3);
        }
        EXPECT_TRUE(fractional) << "oil newborns at real offsets";
    }
}

TEST_F(SmokeStore, TrailsStreamBackAgainstTheAircraftsMotion) {
    // One slot already moving; the rest at rest. The same random term on both
    // axes cancels in their difference, leaving the law itself.
    XXd[2] = 40;
    YYd[2] = -10;
    NSM[2] = 0;
    XSMd[9][2] = 100;
    DrawSmoke(2);
    const float dt = 0.02f;
    const float pushed = 4 * (-10 - 40) * dt;  // GG_4 (YYd - XXd) dT
    std::set<float> terms;
    for (int s = 1; s < 64; ++s) {
        const float want = s == 9 ? 100 * (1 + dt) + pushed : pushed;
        EXPECT_NEAR(XSMd[s][2] - YSMd[s][2], want, 1e-3) << s;
        EXPECT_NEAR(XSM[s][2] - YSM[s][2], want * dt, 1e-4) << "moved by the new velocity";
        if (s == 9) continue;
        const float a = YSMd[s][2] / dt - 40;  // back out the random term
        EXPECT_NEAR(a, std::round(a / 2) * 2, 1e-2) << "even";
        EXPECT_LE(std::abs(a), 440.01f);
        terms.insert(std::round(a));
    }
    EXPECT_GT(terms.size(), 10u) << "a fresh random term per slot";
    for (int c : {0, 1, 3, 4}) EXPECT_EQ(XSM[5][c], 0) << "other columns untouched";
}

TEST_F(SmokeStore, OilSmokeAtTheFarthestZoomsMovesByTheLawAlone) {
    for (float gg : {0.1875f, 0.25f}) {
        Zoom(gg);
        XXd[0] = 200;
        YYd[0] = 30;
        for (int s = 0; s < 64; ++s) XSMd[s][0] = YSMd[s][0] = 0;
        const int head = NSM[0];
        EngineOil();
        for (int s = 0; s < 64; ++s) {
            if (s == head) continue;
            EXPECT_FLOAT_EQ(XSMd[s][0], -4 * gg * 200 * 0.02f) << s;
            EXPECT_FLOAT_EQ(YSMd[s][0], -4 * gg * 30 * 0.02f) << s;
        }
    }
}

TEST_F(SmokeStore, ExplosionSmokeDriftsWithTheWindAndRises) {
    XWd = 5;
    XSMd[20][4] = 50;
    Explosion(640);
    const float dt = 0.02f;
    for (int s = 1; s < 64; ++s) {
        // x: (A - v) - 16 XWd, y: (A - v) - 1000.
        const float want = s == 20 ? 50 + (-50 - 80 + 1000) * dt : (1000 - 80) * dt;
        EXPECT_NEAR(XSMd[s][4] - YSMd[s][4], want, 1e-3) << s;
    }
    // A newborn leaves at three times the step's random term and is then
    // accelerated by that same term: 3.02 A after a 0.02 s step.
    for (int call = 0; call < 20; ++call) {
        const int head = NSM[4];
        Explosion(640);
        const float a = XSMd[head][4] / (3 + dt);
        EXPECT_NEAR(a, 2 * std::round(a / 2), 1e-3) << call;
        const float up = (YSMd[head][4] - a * dt) / 3;
        EXPECT_NEAR(up, std::round(up), 1e-3) << call;
    }
}

TEST_F(SmokeStore, AStepDrawsTheNewbornsNumbersBeforeTheNextSlots) {
    // At zoom 1 and a 0.02 s step, each effect in its own column at rest:
    // the head slot's random term first, then where the newborn is placed
    // (and, for an explosion, how fast it climbs), then the next slot's term.
    // The terms are doubled, the explosion's velocities tripled; the head
    // moves by its own term at once.
    struct Slot {
        float x, y, vx, vy;
    };
    struct Case {
        const char* name;
        std::function<void()> call;
        int column;
        std::vector<double> handed;
        std::vector<DrawCall> draws;  // the first ones, in order
        std::size_t drawCount;
        Slot newborn, next;
    };
    const Case kCases[] = {
        {"EngineOil",
         [] { EngineOil(); },
         0,
         {1, 2.5, -3.25, 1},
         {{DrawKind::Whole, -2, 2},
          {DrawKind::Real, -8, 8},
          {DrawKind::Real, -8, 8},
          {DrawKind::Whole, -2, 2}},
         66,
         // a = 2: v = 2 * 0.02, moved by v * 0.02.
         {2.5008f, -3.2492f, 0.04f, 0.04f},
         {0.0008f, 0.0008f, 0.04f, 0.04f}},
        {"DrawSmoke(1)",
         [] { DrawSmoke(1); },
         1,
         {100, 5, -7, 50},
         {{DrawKind::Whole, -220, 220},
          {DrawKind::Whole, -24, 24},
          {DrawKind::Whole, -24, 24},
          {DrawKind::Whole, -220, 220}},
         66,
         // a = 200: v = 4; the next slot's a = 100: v = 2.
         {5.08f, -6.92f, 4, 4},
         {0.04f, 0.04f, 2, 2}},
        {"Explosion(0)",
         [] { Explosion(0); },
         4,
         {30, 3, -4, -100, 50},
         {{DrawKind::Whole, -220, 220},
          {DrawKind::Whole, -24, 24},
          {DrawKind::Whole, -24, 24},
          {DrawKind::Whole, -220, 1},
          {DrawKind::Whole, -220, 220}},
         67,
         // a = 60, thrown at (180, -300): v = (181.2, -298.8). The next
         // slot's a = 100 less a rise of 1000 up: v = (2, -18).
         {6.624f, -9.976f, 181.2f, -298.8f},
         {0.04f, -0.36f, 2, -18}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test_support::RandomScript random;
        for (double v : c.handed) random.Hand(v);
        c.call();
        const std::vector<DrawCall>& calls = random.Calls();
        ASSERT_EQ(calls.size(), c.drawCount);
        EXPECT_EQ(std::vector<DrawCall>(calls.begin(), calls.begin() + c.draws.size()), c.draws);
        const Slot got[] = {
            {XSM[0][c.column], YSM[0][c.column], XSMd[0][c.column], YSMd[0][c.column]},
            {XSM[1][c.column], YSM[1][c.column], XSMd[1][c.column], YSMd[1][c.column]}};
        const Slot want[] = {c.newborn, c.next};
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            EXPECT_NEAR(got[s].x, want[s].x, 1e-4);
            EXPECT_NEAR(got[s].y, want[s].y, 1e-4);
            EXPECT_NEAR(got[s].vx, want[s].vx, 1e-4);
            EXPECT_NEAR(got[s].vy, want[s].vy, 1e-4);
        }
    }
}

TEST_F(SmokeStore, OilSmokeOfADownedPlayerStepsUnseen) {
    DOWN[0] = 1;
    SetAlpha(0.6f);
    NSM[0] = 10;
    EngineOil();
    EXPECT_EQ(NSM[0], 11);
    EXPECT_TRUE(Puffs().empty());
    EXPECT_NEAR(GetAlpha(), 0.6f, 4e-3);
    DrawSmoke(0);
    EXPECT_EQ(NSM[0], 12) << "the same column, stepped again";
    EXPECT_EQ(Puffs().size(), 64u) << "the trail shows";
}

}  // namespace

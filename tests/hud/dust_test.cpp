/*
 * Tests the particle ring shared by the scrape dust and the water spray: 128 slots of position and
 * velocity, with NSP as the head. Each DrawScrape or DrawSplash call rebirths the head slot from
 * the player's motion and steps every slot. It then draws 128 ovals starting at the head, moves
 * NSP on by one modulo 128 and counts its own countdown, SCRAPE or SPLASH, down by one. The
 * fixture empties the ring and sets a 0.5 gain and draw scale, with the player drawn at (300,
 * 200).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/zoom.h"
#include "hud/effects.h"
#include "hud_fixture.h"
#include "platform/random.h"

namespace {

using hud_test::Draw;
using hud_test::Overlays;

class DustRing : public Overlays {
  protected:
    void SetUp() override {
        Overlays::SetUp();
        XSP.fill(0);
        YSP.fill(0);
        XSPd.fill(0);
        YSPd.fill(0);
        NSP = 0;
        GG = 0.5f;
        GainAdjust();
        XO[0] = 300;
        YO[0] = 200;
        XAd[0] = XXd[0] = 0;
        RR[0] = 0;
        RT.fill(0);
        CT.fill(0);
        // The tests set the slope RT and surface CT at this index JL.
        JL = 500;
        dT = 0.02f;
        GEARS = 1;
        FLAPS = 0;
        NOFLAP = 0;
        ContD = 0;
        ScoreMSG.clear();
        SCRAPE = SPLASH = 0;
        // Dots are checked at this scale, so their width is 6 × 0.5.
        SetScale(GG, GG);
    }
};

TEST_F(DustRing, OneCallRebirthsTheHeadAndStepsEverySlotInTheDrawOrder) {
    // Flying left at 100 ft/s airspeed: the throw and the drift point right.
    // Slot 5 is the head; slot 6 holds an old particle.
    for (bool spray : {false, true}) {
        SCOPED_TRACE(spray);
        NSP = 5;
        XSP[6] = 10;
        YSP[6] = -4;
        XSPd[6] = 30;
        YSPd[6] = -60;
        XAd[0] = 100;
        XXd[0] = -50;
        RR[0] = 5;
        // Same seed as the replay below, which must draw in the same order.
        SeedRnd(77);
        Clear();
        if (spray) {
            SPLASH = 63;
            DrawSplash();
        } else {
            SCRAPE = 31;
            DrawScrape();
        }

        // The draws the Part lists, in its order, from the same seed.
        SeedRnd(77);
        // root is √100 from XAd = 100 and gg the gain: the throw is 2500 ± 200 in x and −2500 ±
        // 200 in y, and the drift is −5.
        const double dt = 0.02f, root = 10, gg = 0.5;
        const double throwX = 500 * gg * root + Rand(-200, 200);
        const double startX = Rand(-8, 8);
        const double throwY = -500 * gg * root + Rand(-200, 200);
        const double jitterX = Rand(-200, 200);
        const double jitterY = Rand(-200, 200);
        // Gravity is 32.2 for dust and 64.4 for spray at gain 0.5.
        const double gravity = 32.2 * (spray ? 4 : 2) * gg;
        const double drift = -gg * root;

        const double newXd = throwX * dt, newYd = throwY * dt;
        EXPECT_NEAR(XSPd[5], newXd, 1e-4);
        EXPECT_NEAR(YSPd[5], newYd, 1e-4);
        // The newborn is placed, then stepped once with the drift taken away, so a drift of −5
        // adds 0.1 to x.
        EXPECT_NEAR(XSP[5], startX + dt * (newXd - drift), 1e-4);
        EXPECT_NEAR(YSP[5], dt * newYd, 1e-4);
        // Slot 6, the first stepped after the head, takes the next two draws as jitter; gravity
        // adds only to its y speed.
        const double oldXd = 30 + jitterX * dt, oldYd = -60 + (jitterY + gravity) * dt;
        EXPECT_NEAR(XSPd[6], oldXd, 1e-4);
        EXPECT_NEAR(YSPd[6], oldYd, 1e-4);
        EXPECT_NEAR(XSP[6], 10 + dt * (oldXd - drift), 1e-4);
        EXPECT_NEAR(YSP[6], -4 + dt * oldYd, 1e-4);
        EXPECT_EQ(NSP, 6);

        const std::vector<Draw> dots = Named("oval");
        ASSERT_EQ(dots.size(), 128u);
        // From the head, about a point 10 ft right of and 4 ft below the
        // player, each at its slot's alpha and in the effect's colour.
        EXPECT_FLOAT_EQ(dots[0].x, 300 + 20 + XSP[5] - 3);
        EXPECT_FLOAT_EQ(dots[0].y, 200 + 8 + YSP[5] - 3);
        EXPECT_FLOAT_EQ(dots[1].x, 300 + 20 + XSP[6] - 3);
        // Alpha follows the slot number, 1 − 0.0072 × slot, not age. Dots run from slot 5 up to
        // 127 (indices 0 to 122), then wrap to slots 0 to 4.
        EXPECT_NEAR(dots[0].alpha, 1 - 0.0072f * 5, 1e-6);
        EXPECT_NEAR(dots[122].alpha, 1 - 0.0072f * 127, 1e-6);
        EXPECT_NEAR(dots[123].alpha, 1, 1e-6) << "slot 0, whatever its age";
        EXPECT_NEAR(dots[0].w, 6 * 0.5f, 1e-6) << "at the scale in force";
        if (spray) {
            EXPECT_EQ((std::vector{dots[0].red, dots[0].green, dots[0].blue}),
                      (std::vector{200, 220, 250}));
        }
    }
}

// 31 scrape calls then 63 spray calls move the head 94 slots: 120 + 94 = 214, which is 86 modulo
// 128.
TEST_F(DustRing, EachEffectRunsForItsCountdown) {
    NSP = 120;
    SCRAPE = 31;
    int calls = 0;
    while (SCRAPE != 0 && calls < 100) {
        DrawScrape();
        ++calls;
    }
    EXPECT_EQ(calls, 31);
    EXPECT_EQ(NSP, (120 + 31) % 128);
    SPLASH = 63;
    calls = 0;
    while (SPLASH != 0 && calls < 100) {
        DrawSplash();
        ++calls;
    }
    EXPECT_EQ(calls, 63);
    EXPECT_EQ(NSP, (120 + 31 + 63) % 128);
}

// With one call left, the countdown ends at 0 and the head wraps from 127 to 0.
TEST_F(DustRing, HeadAt127RebirthsTheLastSlotAndWrapsToTheFirst) {
    NSP = 127;
    YSP[127] = 5000;
    YSP[0] = 5000;
    SPLASH = 1;
    DrawSplash();
    EXPECT_EQ(NSP, 0);
    EXPECT_LT(std::abs(YSP[127]), 10) << "reborn at the ring origin";
    EXPECT_GT(YSP[0], 4000) << "stepped only";
    EXPECT_EQ(SPLASH, 0);
}

// Dust is drawn when |XXd| exceeds 1.75 and RR − RT[JL] is above −2: −2 − 0 and 0.5 − 2.5 hide it,
// while −1.9 and 3 − 4.9 show it. Hidden dust still rebirths, steps and counts down.
TEST_F(DustRing, DustShowsOnlyWhileMovingAndNotNoseHighOnTheSlope) {
    struct Case {
        float xxd, rr, rt;
        bool shown;
    };
    const Case cases[] = {{1.75f, 0, 0, false},    {-1.75f, 0, 0, false}, {1.76f, 0, 0, true},
                          {-1.76f, 0, 0, true},    {50, -2, 0, false},    {50, -1.9f, 0, true},
                          {50, 0.5f, 2.5f, false}, {50, 3, 4.9f, true},   {0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xxd + c.rr + c.rt);
        XXd[0] = c.xxd;
        RR[0] = c.rr;
        RT[JL] = c.rt;
        NSP = 40;
        SCRAPE = 31;
        Clear();
        DrawScrape();
        EXPECT_EQ(Named("oval").size(), c.shown ? 128u : 0u);
        EXPECT_EQ(NSP, 41) << "born and stepped all the same";
        EXPECT_EQ(SCRAPE, 30);
    }
}

TEST_F(DustRing, DustTakesTheColourOfTheGroundUnderThePlayer) {
    struct Case {
        Byte surface;
        int r, g, b;
    };
    // Surfaces 0 to 2 give light grey dust; 3 and 4 give their own darker colours.
    const Case cases[] = {{0, 240, 240, 240},
                          {1, 240, 240, 240},
                          {2, 240, 240, 240},
                          {3, 80, 80, 20},
                          {4, 20, 60, 20}};
    XXd[0] = 20;
    for (const Case& c : cases) {
        CT[JL] = c.surface;
        SCRAPE = 31;
        Clear();
        DrawScrape();
        const std::vector<Draw> dots = Named("oval");
        ASSERT_FALSE(dots.empty());
        EXPECT_EQ((std::vector{dots[0].red, dots[0].green, dots[0].blue}),
                  (std::vector{c.r, c.g, c.b}))
            << int{c.surface};
    }
}

TEST_F(DustRing, ABellyScrapeWithTheGearUpTearsTheFlapsOff) {
    struct Case {
        Byte gears, flaps;
        bool torn;
    };
    // Flaps tear only with the gear up and the flaps out; the loss overrides a pending message and
    // restarts ContD at 1.
    const Case cases[] = {{0, 10, true}, {0, 30, true}, {1, 10, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gears * 100 + c.flaps);
        GEARS = c.gears;
        FLAPS = c.flaps;
        NOFLAP = 0;
        ContD = 9;
        ScoreMSG = "LOOP +10";
        XXd[0] = 0;   // even standing still
        RR[0] = -20;  // and nose-high
        SCRAPE = 31;
        DrawScrape();
        EXPECT_EQ(NOFLAP, c.torn ? 1 : 0);
        EXPECT_EQ(ContD, c.torn ? 1 : 9);
        EXPECT_EQ(FLAPS, c.torn ? 0 : c.flaps);
        EXPECT_EQ(ScoreMSG, c.torn ? "FLAPS GONE -20" : "LOOP +10");
    }
    // Spray never tears anything off.
    GEARS = 0;
    FLAPS = 20;
    SPLASH = 5;
    DrawSplash();
    EXPECT_EQ(FLAPS, 20);
}

TEST_F(DustRing, DustAndSprayInOneFrameShareTheRing) {
    XXd[0] = 20;
    NSP = 10;
    SCRAPE = 31;
    SPLASH = 63;
    Clear();
    DrawScrape();
    DrawSplash();
    // Each call advances the head, so the dust takes slot 10 and the spray slot 11.
    EXPECT_EQ(NSP, 12);
    const std::vector<Draw> dots = Named("oval");
    ASSERT_EQ(dots.size(), 256u);
    EXPECT_EQ(dots[0].red, 240);
    // The spray's 128 dots follow the dust's, from its own head slot 11, so slot 10 comes last,
    // after being stepped twice.
    EXPECT_EQ(dots[128].red, 200);
    EXPECT_FLOAT_EQ(dots[128].x, 300 + 20 + XSP[11] - 3) << "the spray's newborn first";
    EXPECT_FLOAT_EQ(dots[255].x, 300 + 20 + XSP[10] - 3) << "the dust's newborn, stepped again";
}

}  // namespace

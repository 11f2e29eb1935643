// The clouds in front: the near layer's drift, jumps, pause and placement,
// and the cloud bank's placement, fade, motion and when it is shown.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/world_images.h"
#include "core/state.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/world_fixture.h"
#include "world/world_stages.h"

namespace {

// The seed every test restarts the generator from, so gust values can be replayed.
constexpr int kSeed = 777;

class NearCloudsTest : public world_test::WorldPassTest {
  protected:
    // A 1280 x 1024 screen at near zoom GG 0.5 with bank scale GG_4 2. GWQ is the bank's x origin
    // and GHG = GH - 186 is the sea line. Each of the 24 clouds gets a distinct position: XCL
    // 100k, YCL -50k, XFO -300k. The marked transform and colour show what the stages set, and XOS
    // starts on the bank's centre x 85806.
    void SetUp() override {
        WorldPassTest::SetUp();
        GW = 1280;
        GH = 1024;
        GWQ = 320;
        GHG = GH - 186;
        GG = 0.5f;
        GG_4 = 2;
        YG = 0;
        XXd[0] = YYd[0] = 0;
        XWd = YWd = 0;
        dT = 0.02f;
        PAUSE = 0;
        START = 6;
        XOS = 85806;
        XO[0] = 600;
        YO[0] = 300;
        for (int k = 0; k < 24; ++k) {
            CloudW[k] = 1;
            CloudH[k] = 1;
            CloudA[k] = 0.9f;
            XCL[k] = static_cast<float>(100 * k);
            YCL[k] = static_cast<float>(-50 * k);
            XFO[k] = static_cast<float>(-300 * k);
        }
        pass.cloudFade = 1;
        SetTransform(30, 3, 3);
        SetColor(1, 2, 3);
        SeedRnd(kSeed);
        driver.Clear();
    }

    // Whether the shared generator stands where the seed left it.
    static bool NothingDrawnSinceTheSeed() {
        // Takes the generator's next value, reseeds, and takes the first value again. They match
        // when nothing drew since the seed, though a chance match is possible. The generator is
        // left one draw past the seed.
        const int next = Rand(-1000000, 1000000);
        SeedRnd(kSeed);
        return next == Rand(-1000000, 1000000);
    }

    PassValues pass;
};

TEST_F(NearCloudsTest, TheNearCloudsDriftAgainstTheAirWithAGustPerAxisInCloudOrder) {
    // Air speed is XXd + XWd = 180 across and 15 down. With factor 1.5 and dT 0.02 a cloud moves
    // 5.4 across before its gust.
    XXd[0] = 200;
    XWd = -20;
    YYd[0] = 12;
    YWd = 3;
    const auto x = XCL, y = YCL;
    NearClouds(pass);
    // Replays the gusts in the order the stage drew them: x then y for each of clouds 16 to 23.
    SeedRnd(kSeed);
    for (int k = 16; k < 24; ++k) {
        const int gustX = Rand(-5, 5);
        const int gustY = Rand(-3, 3);
        EXPECT_NEAR(XCL[k], x[k] - 1.5 * (180 + gustX) * 0.02, 1e-3) << k;
        EXPECT_NEAR(YCL[k], y[k] - 1.5 * (15 + gustY) * 0.02, 1e-3) << k;
    }
    // Only clouds 16 to 23 are the near layer; the others keep their places.
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(XCL[k], x[k]) << k;
        EXPECT_EQ(YCL[k], y[k]) << k;
    }
}

TEST_F(NearCloudsTest, ANearCloudBeyondItsBandJumpsBackFromTheSideItLeftWithoutADraw) {
    struct Jump {
        const char* what;
        float xcl, ycl, xxd, wantX, wantY;
    };
    // Out past ±10000 across or ±5000 down, a cloud moves by 20000 or 10000 to the opposite side,
    // with no drift that pass. For example, -10000.5 becomes 9999.5.
    constexpr Jump kJumps[] = {
        {"left behind flying right", -10000.5f, -5000.5f, 200, 9999.5f, 4999.5f},
        // A slow aircraft with a tailwind: the cloud comes back from ahead.
        {"carried out ahead", 10000.5f, 5000.5f, 20, -9999.5f, -4999.5f},
        {"at rest", -10000.5f, 5000.5f, 0, 9999.5f, -4999.5f},
    };
    for (const Jump& j : kJumps) {
        XXd[0] = j.xxd;
        YYd[0] = 10;
        XWd = -50;
        for (int k = 16; k < 24; ++k) XCL[k] = j.xcl, YCL[k] = j.ycl;
        // Reseeds each case, so the generator check covers this case alone.
        SeedRnd(kSeed);
        NearClouds(pass);
        for (int k = 16; k < 24; ++k) {
            EXPECT_EQ(XCL[k], j.wantX) << j.what << " " << k;
            EXPECT_EQ(YCL[k], j.wantY) << j.what << " " << k;
        }
        EXPECT_TRUE(NothingDrawnSinceTheSeed()) << j.what;
    }
}

TEST_F(NearCloudsTest, WhilePausedOrFadedTheNearCloudsAreStillDrawn) {
    PAUSE = 1;
    XXd[0] = 200;
    // Beyond the band, yet paused, so it must not jump.
    XCL[20] = 12000;
    pass.cloudFade = 0;  // 50 ft or more below the sea
    const auto x = XCL, y = YCL;
    NearClouds(pass);
    EXPECT_EQ(XCL, x);
    EXPECT_EQ(YCL, y);
    EXPECT_TRUE(NothingDrawnSinceTheSeed());
    // Eight near clouds of four frames each.
    EXPECT_EQ(DrawsOf(*Cloudy).size(), 32u);
    // The alpha left is CloudA times a zero fade.
    EXPECT_EQ(driver.alpha, 0);
}

TEST_F(NearCloudsTest, EachNearCloudIsFourFramesFromThePlayersAnchorUnturnedInWhite) {
    PAUSE = 1;
    CloudW[17] = 2;
    CloudH[17] = 1.5f;
    CloudA[17] = 0.95f;
    XCL[17] = 1000;
    YCL[17] = -400;
    pass.cloudFade = 0.5f;
    NearClouds(pass);
    const auto draws = DrawsOf(*Cloudy);
    ASSERT_EQ(draws.size(), 32u);
    for (int f = 0; f < 4; ++f) {
        // Cloud 17 is the second near cloud, so its frames are draws 4 to 7.
        const auto& a = draws[4 + f].call.args;  // cloud 17
        EXPECT_EQ(draws[4 + f].frame, f);
        // x = XO + GG × (XCL + 256 × CloudW × frame). Frame 1 gives 600 + 0.5 × 1512 = 1356; y =
        // 300 + 0.5 × -400 = 100.
        EXPECT_FLOAT_EQ(a[4], 600 + 0.5f * (1000 + 256 * 2 * f));
        EXPECT_FLOAT_EQ(a[5], 300 - 200);
        EXPECT_FLOAT_EQ(a[10], 1);  // GG * CloudW, unturned
        EXPECT_FLOAT_EQ(a[11], 0);
        EXPECT_FLOAT_EQ(a[13], 0.75f);  // GG * CloudH
    }
    const auto alphas = driver.Named("SetAlpha");
    ASSERT_EQ(alphas.size(), 8u);
    // One SetAlpha per cloud, CloudA × cloudFade = 0.475 for cloud 17.
    EXPECT_FLOAT_EQ(alphas[1].args[0], 0.95f * 0.5f);
    int r, g, b;
    GetColor(r, g, b);
    // The clouds are drawn white, replacing the fixture's 1, 2, 3.
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(NearCloudsTest, TheBankHangsAboveTheSeaLineAndFadesWithDistanceAndInTheMissions) {
    PAUSE = 1;
    CloudW[3] = 1.5f;
    CloudH[3] = 1.25f;
    XFO[3] = -700;
    YG = 40;
    SetRotation(0);  // as the contact response leaves it
    struct Case {
        Byte sortie;
        float distance;
        float fade;
    };
    // In sorties 6 and 7 the fade is 1 - distance / 10000 from x 85806, e.g. 0.6 at 4000. The rows
    // for sorties 21, 24 and 26 pin their own values.
    constexpr Case kCases[] = {{6, 0, 1},      {7, 4000, 0.6f}, {6, 8000, 0.2f},
                               {21, 0, 0.75f}, {24, 8000, 0},   {26, -7000, 0.05f}};
    for (const Case& c : kCases) {
        START = c.sortie;
        XOS = 85806 + c.distance;
        driver.Clear();
        CloudBank(pass);
        const auto draws = DrawsOf(*Cloudy);
        // Twelve bank clouds of four frames; cloud 3 is draws 12 to 15.
        ASSERT_EQ(draws.size(), 48u) << int{c.sortie};
        for (int f = 0; f < 4; ++f) {
            const auto& a = draws[12 + f].call.args;  // cloud 3
            // 1024 * CloudW units between frames: four times a near cloud's.
            EXPECT_FLOAT_EQ(a[4], 320 + 0.5f * (-700 + 1024 * 1.5f * f));
            // The sea line less 180 plus YG: 1024 - 186 - 180 + 40 = 698.
            EXPECT_FLOAT_EQ(a[5], 1024 - 186 - 180 + 40);
            EXPECT_FLOAT_EQ(a[10], 3);     // GG_4 * CloudW
            EXPECT_FLOAT_EQ(a[13], 2.5f);  // GG_4 * CloudH
        }
        const auto alphas = driver.Named("SetAlpha");
        ASSERT_EQ(alphas.size(), 12u);
        EXPECT_NEAR(alphas[3].args[0], 0.625f * 0.9f * c.fade, 1e-5) << int{c.sortie};
    }
}

TEST_F(NearCloudsTest, TheBankMovesWithTheWorldAndJumpsBackOnlyWhenNotPaused) {
    // Air speed is 150 - 30 = 120, and the bank moves four times faster than that: 4 × 120 × 0.02
    // = 9.6 per pass.
    XXd[0] = 150;
    XWd = -30;
    XFO[0] = 7500;
    XFO[1] = 7500.5f;
    XFO[2] = -7501;
    const auto before = XFO;
    CloudBank(pass);
    EXPECT_FLOAT_EQ(XFO[0], 7500 - 4 * 120 * 0.02f);  // on the edge it still drifts
    // Past ±7500, the cloud moves 15000 to the other side instead of drifting.
    EXPECT_FLOAT_EQ(XFO[1], -7499.5f);
    EXPECT_FLOAT_EQ(XFO[2], 7499);
    for (int k = 3; k < 12; ++k) EXPECT_FLOAT_EQ(XFO[k], before[k] - 4 * 120 * 0.02f) << k;
    // Only clouds 0 to 11 form the bank.
    for (int k = 12; k < 24; ++k) EXPECT_EQ(XFO[k], before[k]) << k;
    EXPECT_TRUE(NothingDrawnSinceTheSeed());
    PAUSE = 1;
    const auto paused = XFO;
    CloudBank(pass);
    EXPECT_EQ(XFO, paused);
}

// The bank's opening test in the world pass: the sorties that have it, and
// the screen's left edge less than 10000 ft from x 85806.
TEST_F(NearCloudsTest, TheWorldPassShowsTheBankInItsSortiesNearTheMidSea) {
    // The left edge lies 20 to 620 ft behind the player at zoom 0.5.
    struct Case {
        int sortie;
        float x;  // the player's
        bool shown;
    };
    // Sorties 6, 7 and 21 show the bank near the mid-sea. Sortie 24 at 96500 has its left edge
    // past 95806. Sortie 6 at 99000 shows the same limit. Sorties 5, 20 and 13 never show the
    // bank.
    constexpr Case kCases[] = {{6, 86500, true},   {7, 77000, true},  {21, 95000, true},
                               {24, 96500, false}, {6, 99000, false}, {5, 86500, false},
                               {20, 86500, false}, {13, 86500, false}};
    for (const Case& c : kCases) {
        // Frame runs the whole world pass for the entered sortie.
        EnterSortie(c.sortie);
        XX[0] = c.x;
        Frame();
        // Far and near clouds, then the bank's twelve.
        EXPECT_EQ(DrawsOf(*Cloudy).size(), c.shown ? 144u : 96u)
            << c.sortie << " at " << c.x << ", left edge " << XOS;
    }
}

}  // namespace

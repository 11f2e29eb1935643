/*
 * Tests GainAdjust, which derives from the zoom factor GG, the screen size and the body sizes a
 * brick count, the top, bottom and middle rows, the side limits, the Skid pivot, scaled constants,
 * the tail-wheel limit and the player's parked position. The fixture sets a 1280 x 1024 screen,
 * body sizes of 100 and a Skid image with a known handle. It also holds a SavedGameState for the
 * length of each test.
 */
#include "core/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "assets/images.h"
#include "core/state.h"
#include "game_state.h"
#include "platform/image.h"

namespace {

class GainAdjustTest : public ::testing::Test {
protected:
    void SetUp() override {
        AutoMidHandle(true);
        // Skid is created only once across tests, and its handle is reset each time because
        // GainAdjust moves it.
        if (!Skid) Skid = CreateImage(225, 16, 1, 11);
        SetImageHandle(Skid, 158, -11);
        GW = 1280;
        GH = 1024;
        PW0 = PT0 = PB0 = 100;
        Xtail = -121.5f;
        XO[0] = 500;
        // Both limits start at zero, so the first GainAdjust in a test has no earlier limits.
        XOL = XOR = 0;
    }

    SavedGameState savedState_;
};

TEST_F(GainAdjustTest, AnchorsBricksAndSkidPivotAtEveryZoomStep) {
    struct Case {
        float gg;
        int bricks1280, bricks1920;
        float yot, yobFromBottom, skidY;
    };
    // The Skid pivot at 0.1875 is whatever was set before: -11 right after the grab.
    constexpr Case kCases[] = {
        {0.1875f, 216, 324, 30, 198, -11},  {0.25f, 162, 243, 40, 198, -9},
        {0.5f, 81, 122, 80, 208, -8.5f},    {0.75f, 54, 81, 120, 224.666667f, -8.25f},
        {1.0f, 41, 61, 160, 233, -8},       {1.25f, 33, 49, 200, 238, -7.75f},
    };
    for (const Case& c : kCases) {
        GG = c.gg;
        SetImageHandle(Skid, 158, -11);
        GW = 1920;
        // Running at 1920 first and then at 1280 shows that BRICKS follows the screen width; the
        // remaining checks read the state left by the 1280 call.
        GainAdjust();
        EXPECT_EQ(BRICKS, c.bricks1920) << c.gg;
        GW = 1280;
        GainAdjust();
        EXPECT_EQ(BRICKS, c.bricks1280) << c.gg;
        EXPECT_FLOAT_EQ(YOT, c.yot) << c.gg;
        EXPECT_NEAR(YOB, GH - c.yobFromBottom, 1e-3) << c.gg;
        EXPECT_FLOAT_EQ(YOM, (YOT + YOB) / 2) << c.gg;
        // At GG 1 the limits are 32 + 160 = 192 and 1248 − 160 = 1088.
        EXPECT_FLOAT_EQ(XOL, 0.025f * 1280 + 160 * c.gg) << c.gg;
        EXPECT_FLOAT_EQ(XOR, 0.975f * 1280 - 160 * c.gg) << c.gg;
        EXPECT_FLOAT_EQ(Skid->handle_x, 158) << c.gg;
        EXPECT_FLOAT_EQ(Skid->handle_y, c.skidY) << c.gg;
    }
}

TEST_F(GainAdjustTest, PlainMultiplesCarryTheFactorWithoutItsDecimalPoint) {
    GG = 0.5f;
    GainAdjust();
    // Each suffix is a multiplier written without its decimal point: 1.8, 17.5, 125, 0.3125, 4200
    // and 4, so at GG 0.5, GG_175 is 0.5 × 17.5 = 8.75.
    EXPECT_FLOAT_EQ(GG_18, 0.9f);
    EXPECT_FLOAT_EQ(GG_175, 8.75f);
    EXPECT_FLOAT_EQ(GG_125, 62.5f);
    EXPECT_FLOAT_EQ(GG_03125, 0.15625f);
    EXPECT_FLOAT_EQ(GG_4200, 2100);
    EXPECT_FLOAT_EQ(GG_4, 2);
    EXPECT_FLOAT_EQ(GG_bult, std::sqrt(0.05f));
    EXPECT_FLOAT_EQ(GG_rear, 0.5f * -121.5f / 2.05f);
    EXPECT_FLOAT_EQ(GG_elev, 0.125f);
}

TEST_F(GainAdjustTest, TailWheelLimitFollowsBodyLength) {
    // The limit falls by 0.1575 for each unit of body length: 18 + 0.1575 × (100 − 65) = 23.5125
    // and 18 − 0.1575 × 35 = 12.4875.
    for (auto [pb, want] : {std::pair{100, 18.0f}, {65, 23.5125f}, {135, 12.4875f}}) {
        PB0 = static_cast<Byte>(pb);
        GainAdjust();
        EXPECT_NEAR(RBmax, want, 1e-4) << pb;
    }
}

TEST_F(GainAdjustTest, ParkedPlayerFollowsTheMovedLimit) {
    GG = 0.5f;
    GainAdjust();  // limits 112 and 1168 on a 1280 px screen
    struct Case {
        float xo, gg, want;
    };
    // At GG 0.75 the left limit is 32 + 120 = 152, and at GG 0.25 the right limit is 1248 − 40 =
    // 1208.
    constexpr Case kCases[] = {
        {112, 0.75f, 152},     // parked left moves in
        {112.9f, 0.75f, 152},  // within a pixel counts as parked
        {113, 0.75f, 113},     // exactly one pixel away stays
        {1168, 0.25f, 1208},   // parked right moves out
    };
    for (const Case& c : kCases) {
        GG = 0.5f;
        GainAdjust();
        XO[0] = c.xo;
        GG = c.gg;
        GainAdjust();
        EXPECT_FLOAT_EQ(XO[0], c.want) << c.xo;
    }
}

TEST_F(GainAdjustTest, FirstCallParksThePlayerAtTheRightLimit) {
    XO[0] = 0;
    GG = 1.0f;
    GainAdjust();
    // At GG 1 this means 1248 − 160 = 1088.
    EXPECT_FLOAT_EQ(XO[0], XOR);
}

TEST_F(GainAdjustTest, HandEditedZoomTakesItsStepsPivot) {
    // These factors lie between the listed steps 0.25 and 0.5, and each takes the −9 pivot that
    // 0.25 has.
    for (float gg : {0.3125f, 0.375f, 0.4375f}) {
        GG = gg;
        SetImageHandle(Skid, 158, -11);
        GainAdjust();
        EXPECT_FLOAT_EQ(Skid->handle_y, -9) << gg;
    }
}

}  // namespace

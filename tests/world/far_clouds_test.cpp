// The far cloud layer: its altitude fade, the drift with the air, the jumps
// back into the band, the pause, and where each cloud's four frames land.
#include <gtest/gtest.h>

#include "assets/world_images.h"
#include "core/state.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "world/world_fixture.h"
#include "world/world_stages.h"

namespace {

constexpr int kFar = 16;
constexpr int kSeed = 4242;

class FarCloudsTest : public world_test::WorldPassTest {
  protected:
    void SetUp() override {
        WorldPassTest::SetUp();
        GG = 0.5f;
        YY[0] = -5000;
        XXd[0] = YYd[0] = 0;
        XWd = YWd = 0;
        dT = 0.02f;
        PAUSE = 0;
        for (int k = 0; k < 24; ++k) {
            CloudW[k] = 1;
            CloudH[k] = 1;
            CloudA[k] = 0.8f;
            XCL[k] = static_cast<float>(100 * k);
            YCL[k] = static_cast<float>(-50 * k);
        }
        SetOrigin(600, 300);
        SetColor(255, 255, 255);
        SeedRnd(kSeed);
        driver.Clear();
    }

    // Whether the shared generator stands where the seed left it: its next
    // number is the one a fresh seed gives first.
    static bool NothingDrawnSinceTheSeed() {
        const int next = Rand(-1000000, 1000000);
        SeedRnd(kSeed);
        return next == Rand(-1000000, 1000000);
    }

    PassValues pass;
};

TEST_F(FarCloudsTest, TheCloudsFadeNearTheSeaAndVeryHighUp) {
    struct Fade {
        float yy, want;
    };
    constexpr Fade kFades[] = {
        {1000, 0},   {50, 0},     {49, 0.0005f},  {0, 0.025f}, {-1000, 0.525f}, {-1950, 1},
        {-15000, 1}, {-28050, 1}, {-29050, 0.5f}, {-30050, 0}, {-40000, 0},
    };
    for (const Fade& f : kFades) {
        YY[0] = f.yy;
        pass.cloudFade = -1;
        FarClouds(pass);
        EXPECT_NEAR(pass.cloudFade, f.want, 1e-5) << f.yy;
        // Every cloud is drawn, faded: at alpha 0 too.
        EXPECT_EQ(DrawsOf(*Cloudy).size(), 4u * kFar) << f.yy;
        EXPECT_NEAR(driver.alpha, 0.8f * f.want, 1e-5) << f.yy;
        driver.Clear();
    }
}

TEST_F(FarCloudsTest, CloudsDriftWithTheAirAndAGustPerAxisInCloudOrder) {
    XXd[0] = 200;
    XWd = -20;  // a tailwind
    YYd[0] = 12;
    YWd = 3;
    float x[kFar], y[kFar];
    for (int k = 0; k < kFar; ++k) {
        x[k] = XCL[k];
        y[k] = YCL[k];
    }
    FarClouds(pass);
    // The same draws again: across first, then up and down, cloud by cloud.
    SeedRnd(kSeed);
    for (int k = 0; k < kFar; ++k) {
        const int gustX = Rand(-5, 5);
        const int gustY = Rand(-3, 3);
        EXPECT_NEAR(XCL[k], x[k] - 1.25 * (180 + gustX) * 0.02, 1e-3) << k;
        EXPECT_NEAR(YCL[k], y[k] - 1.25 * (15 + gustY) * 0.02, 1e-3) << k;
    }
}

TEST_F(FarCloudsTest, ACloudBeyondTheBandJumpsBackWithoutADraw) {
    // Both axes of every cloud beyond the band: sixteen jumps each way.
    struct Jump {
        const char* what;
        float xcl, ycl, xxd, yyd, wantX, wantY;
    };
    constexpr Jump kJumps[] = {
        {"left behind flying right", -10000.5f, -5000.5f, 200, 100, 9999.5f, 4999.5f},
        {"left behind flying left", 10000.5f, 5000.5f, -200, -100, -9999.5f, -4999.5f},
        // A slow aircraft with a tailwind: the wind carried the cloud out
        // ahead, and it comes back from that side.
        {"carried out ahead", 10000.5f, 5000.5f, 20, 10, -9999.5f, -4999.5f},
        {"at rest", -10000.5f, 5000.5f, 0, 0, 9999.5f, -4999.5f},
        {"two bands out", 30000.5f, -15000.5f, 200, 0, 10000.5f, -5000.5f},
    };
    for (const Jump& j : kJumps) {
        SCOPED_TRACE(j.what);
        XXd[0] = j.xxd;
        YYd[0] = j.yyd;
        XWd = -50;
        for (int k = 0; k < kFar; ++k) {
            XCL[k] = j.xcl;
            YCL[k] = j.ycl;
        }
        SeedRnd(kSeed);
        FarClouds(pass);
        for (int k = 0; k < kFar; ++k) {
            EXPECT_EQ(XCL[k], j.wantX) << k;
            EXPECT_EQ(YCL[k], j.wantY) << k;
        }
        EXPECT_TRUE(NothingDrawnSinceTheSeed());
    }
}

TEST_F(FarCloudsTest, ACloudThatDriftsPastTheBoundIsDrawnThereAndJumpsNextPass) {
    XXd[0] = 200;  // 4.5 to 4.6 units a pass to the left
    XCL[0] = -9999;
    FarClouds(pass);
    const float beyond = XCL[0];
    EXPECT_LT(beyond, -10000);
    const auto draws = DrawsOf(*Cloudy);
    ASSERT_EQ(draws.size(), 4u * kFar);
    EXPECT_FLOAT_EQ(draws[0].call.args[4], 600 + 0.5f * beyond);
    FarClouds(pass);
    EXPECT_EQ(XCL[0], beyond + 20000);
}

TEST_F(FarCloudsTest, WhilePausedTheCloudsStandAndAreAllDrawn) {
    PAUSE = 1;
    XXd[0] = 200;
    YYd[0] = 40;
    XWd = 30;
    XCL[3] = 12000;  // beyond the band: no jump either
    float x[kFar], y[kFar];
    for (int k = 0; k < kFar; ++k) {
        x[k] = XCL[k];
        y[k] = YCL[k];
    }
    FarClouds(pass);
    for (int k = 0; k < kFar; ++k) {
        EXPECT_EQ(XCL[k], x[k]) << k;
        EXPECT_EQ(YCL[k], y[k]) << k;
    }
    EXPECT_TRUE(NothingDrawnSinceTheSeed());
    EXPECT_EQ(DrawsOf(*Cloudy).size(), 4u * kFar);
    EXPECT_FLOAT_EQ(pass.cloudFade, 1);
}

TEST_F(FarCloudsTest, EachCloudIsItsFourFramesSideBySideFromThePlayersAnchor) {
    PAUSE = 1;  // the offsets as set
    CloudW[0] = 1;
    CloudH[0] = 1.5f;
    CloudA[0] = 0.6f;
    XCL[0] = 1000;
    YCL[0] = -400;
    CloudW[15] = 2;
    CloudH[15] = 1.25f;
    CloudA[15] = 0.9f;
    XCL[15] = -2000;
    YCL[15] = 300;
    FarClouds(pass);
    const auto draws = DrawsOf(*Cloudy);
    ASSERT_EQ(draws.size(), 4u * kFar);

    struct Cloud {
        int k;
        float centre0, step, y, scaleX, scaleY;
    };
    // Frame j's centre lies 256 * GG * CloudW * j right of GG * XCL; each
    // frame is 256 px of the picture drawn at GG * CloudW.
    constexpr Cloud kClouds[] = {
        {0, 600 + 500, 128, 300 - 200, 0.5f, 0.75f},
        {15, 600 - 1000, 256, 300 + 150, 1, 0.625f},
    };
    for (const Cloud& c : kClouds) {
        SCOPED_TRACE(c.k);
        for (int j = 0; j < 4; ++j) {
            const auto& draw = draws[4 * c.k + j];
            EXPECT_EQ(draw.frame, j);
            const auto& a = draw.call.args;
            EXPECT_FLOAT_EQ(a[4], c.centre0 + c.step * j);  // where the handle lands
            EXPECT_FLOAT_EQ(a[5], c.y);
            EXPECT_FLOAT_EQ((a[2] - a[0]) * a[10], c.step);  // on-screen width
            EXPECT_FLOAT_EQ(a[10], c.scaleX);
            EXPECT_FLOAT_EQ(a[13], c.scaleY);
        }
    }
    // Cloud 15 is drawn last, over the others, and leaves its scale and
    // alpha; origin and colour stay as the camera set them.
    float sx = 0, sy = 0, ox = 0, oy = 0;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_FLOAT_EQ(sy, 0.625f);
    EXPECT_FLOAT_EQ(GetAlpha(), 0.9f);
    GetOrigin(ox, oy);
    EXPECT_EQ(ox, 600);
    EXPECT_EQ(oy, 300);
    int r = 0, g = 0, b = 0;
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    // Each cloud's alpha is its own, set before its frames.
    const auto alphas = driver.Named("SetAlpha");
    ASSERT_EQ(alphas.size(), static_cast<std::size_t>(kFar));
    EXPECT_FLOAT_EQ(alphas.front().args[0], 0.6f);
    EXPECT_FLOAT_EQ(alphas.back().args[0], 0.9f);
}

}  // namespace

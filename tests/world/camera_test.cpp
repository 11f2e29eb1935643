// The camera stages of the world pass: other aircraft placed from the
// player's anchor with the traffic counted, the anchor eased across and up
// and down, the world scroll, the world shift and the drawing origin.
#include <gtest/gtest.h>

#include <array>

#include "core/state.h"
#include "core/zoom.h"
#include "platform/draw2d.h"
#include "world/world_fixture.h"
#include "world/world_stages.h"

namespace {

class Camera : public world_test::WorldPassTest {
  protected:
    void SetUp() override {
        WorldPassTest::SetUp();
        // XOL = 112, XOR = 1168, GG_4 = 2, GG_125 = 62.5.
        GW = 1280;
        GH = 1024;
        GG = 0.5f;
        GainAdjust();
        XO = {600, 0, 0, 0, 0};
        YO = {300, 0, 0, 0, 0};
        XX.fill(0);
        XXd.fill(0);
        YY.fill(0);
        YHT.fill(0);
        YOG = 0;
        YYd.fill(0);
        DXX.fill(0);
        DYY.fill(0);
        DOWN.fill(0);
        PLANS = 0;
        dT = 0.02f;
    }
    PassValues pass;
};

// --- Other aircraft and the traffic bias -----------------------------------

struct Traffic {
    const char* what;
    Byte planes;
    std::array<float, 3> dx, dy;
    std::array<Byte, 3> down;
    int biasX, biasY;
};

constexpr Traffic kTraffic[] = {
    {"no other aircraft", 0, {100, 100, 100}, {10, 10, 10}, {0, 0, 0}, 0, 0},
    {"downed, close on the right", 1, {100}, {10}, {1}, 0, 0},
    {"exactly 5200 ft aside", 1, {5200}, {10}, {0}, 0, 0},
    {"exactly 2000 ft aside, a little below", 1, {2000}, {300}, {0}, 0, 1},
    {"900 ft right, 649 ft below", 1, {900}, {649}, {0}, 1, 1},
    {"900 ft right, exactly 650 ft below", 1, {900}, {650}, {0}, 1, 0},
    {"level, on the left", 1, {-300}, {0}, {0}, -1, 0},
    {"straight above", 1, {0}, {-600}, {0}, 0, -1},
    {"far aside but close below", 1, {-3000}, {100}, {0}, 0, 1},
    // A push against the count's sign takes it two units toward zero.
    {"right, right, left", 3, {100, 200, -300}, {700, 700, 700}, {0, 0, 0}, 0, 0},
    {"left, right, right", 3, {-100, 200, 300}, {700, 700, 700}, {0, 0, 0}, 1, 0},
    {"right, left, right", 3, {100, -200, 300}, {700, 700, 700}, {0, 0, 0}, 1, 0},
    {"all three right", 3, {100, 200, 300}, {700, 700, 700}, {0, 0, 0}, 3, 0},
    {"all three left", 3, {-100, -200, -300}, {700, 700, 700}, {0, 0, 0}, -3, 0},
    {"above, below, below", 3, {0, 0, 0}, {-10, 20, 30}, {0, 0, 0}, 0, 1},
    {"two right and below", 2, {1500, 1900}, {100, 200}, {0, 0}, 2, 2},
    {"a downed one between two live ones", 3, {100, 200, 300}, {-5, -5, -5}, {0, 1, 0}, 2, -2},
};

TEST_F(Camera, OtherAircraftCountIntoTheTrafficBiasInIndexOrder) {
    for (const Traffic& c : kTraffic) {
        SCOPED_TRACE(c.what);
        PLANS = c.planes;
        XO = {600, -8000, -8000, -8000, 0};
        YO = {300, 77, 77, 77, 0};
        for (int i = 0; i < 3; ++i) {
            DXX[i + 1] = c.dx[i];
            DYY[i + 1] = c.dy[i];
            DOWN[i + 1] = c.down[i];
        }
        pass.trafficBiasX = 9;  // a stale count must not leak in
        pass.trafficBiasY = 9;
        PlaceOtherAircraft(pass);
        EXPECT_EQ(pass.trafficBiasX, c.biasX);
        EXPECT_EQ(pass.trafficBiasY, c.biasY);
        // Every aircraft of the sortie gets its place, counted or not; the
        // entries beyond the sortie's stay parked.
        for (int i = 1; i <= 3; ++i) {
            if (i <= c.planes) {
                EXPECT_FLOAT_EQ(XO[i], 600 + 2 * c.dx[i - 1]) << i;
                EXPECT_FLOAT_EQ(YO[i], 300 + 2 * c.dy[i - 1]) << i;
            } else {
                EXPECT_EQ(XO[i], -8000) << i;
                EXPECT_EQ(YO[i], 77) << i;
            }
        }
        EXPECT_EQ(XO[0], 600);
        EXPECT_EQ(YO[0], 300);
    }
}

TEST_F(Camera, OtherAircraftAreAnchoredToWhereThePreviousPassLeftThePlayer) {
    // Paused: the separations stand still while the camera pans; each pass
    // places the others from the anchor as it was before that pass's step.
    PLANS = 1;
    DXX[1] = 100;
    DYY[1] = -50;
    XXd[0] = 200;  // with the traffic on the right, 2.5 px left per pass
    YHT[0] = 1000;
    YOV = YOT;
    for (int pass = 0; pass < 3; ++pass) {
        const float anchor = XO[0];
        const float anchorY = YO[0];
        PassValues values;
        PlaceOtherAircraft(values);
        EXPECT_FLOAT_EQ(XO[1], anchor + 200);
        EXPECT_FLOAT_EQ(YO[1], anchorY - 100);
        HorizontalCamera(values);
        VerticalCamera(values);
        EXPECT_FLOAT_EQ(XO[0], anchor - 2.5f);
    }
}

// --- Horizontal camera and world scroll ---------------------------------------

struct Across {
    const char* what;
    float xo, xxd, yyd;
    int bias;
    float dt, xx;
    float wantXO, wantXOS;
};

constexpr float kLap = 168960;

constexpr Across kAcross[] = {
    // Exactly 50 ft/s does not count: 0.02 in single precision is a hair
    // below 0.02, and the product keeps every bit of it.
    {"50 ft/s right", 600, 50, 0, 0, 0.02f, 1000, 600, 700},
    {"50.01 ft/s right", 600, 50.01f, 0, 0, 0.02f, 1000, 598.75f, 700.625f},
    {"50 ft/s left", 600, -50, 0, 0, 0.02f, 1000, 600, 700},
    {"50.01 ft/s left", 600, -50.01f, 0, 0, 0.02f, 1000, 601.25f, 699.375f},
    {"50 ft/s descent", 600, 0, 50, 0, 0.02f, 1000, 600, 700},
    {"fast right", 600, 200, 0, 0, 0.02f, 1000, 598.75f, 700.625f},
    {"fast right near the lap's start", 600, 200, 0, 0, 0.02f, 100, 598.75f, kLap - 199.375f},
    {"steep climb to the right", 600, 300, -300, 0, 0.02f, 1000, 600, 700},
    {"steep dive to the right", 600, 300, 300, 0, 0.02f, 1000, 597.5f, 701.25f},
    {"dive right with traffic on the right", 600, 300, 120, 3, 0.05f, 1000, 584.375f, 707.8125f},
    {"traffic on the left only", 600, 0, 0, -3, 0.02f, 1000, 603.75f, 698.125f},
    {"held at the left limit", 112.5f, 200, 0, 0, 0.02f, 1000, 112, 944},
    {"held at the right limit", 1167.5f, -200, 0, 0, 0.02f, 1000, 1168, 416},
    {"outside the limits, no drift", 50, 0, 0, 0, 0.02f, 1000, 112, 944},
    {"on the lap's end", 600, 0, 0, 0, 0.02f, kLap, 600, kLap - 300},
};

TEST_F(Camera, TheAnchorDriftsWithSpeedAndTrafficWithinItsLimits) {
    for (const Across& c : kAcross) {
        SCOPED_TRACE(c.what);
        XO[0] = c.xo;
        XXd[0] = c.xxd;
        YYd[0] = c.yyd;
        XX[0] = c.xx;
        dT = c.dt;
        pass.trafficBiasX = c.bias;
        HorizontalCamera(pass);
        EXPECT_FLOAT_EQ(XO[0], c.wantXO);
        EXPECT_FLOAT_EQ(XOS, c.wantXOS);
    }
}

TEST_F(Camera, TheScrollWrapsIntoTheLapAtItsLowEndOnly) {
    struct Wrap {
        float xx, wantXOS;
    };
    // The anchor at 600 px is 300 ft from the screen's left edge.
    constexpr Wrap kWraps[] = {
        {300, 0},
        {299.995f, kLap},             // -0.005 ft rounds to the lap's end
        {299.99f, kLap - 1.0f / 64},  // the next value below it
        {0, kLap - 300},
    };
    for (const Wrap& w : kWraps) {
        XX[0] = w.xx;
        HorizontalCamera(pass);
        EXPECT_EQ(XOS, w.wantXOS) << w.xx;
    }
}

TEST_F(Camera, LimitsCrossedLeaveTheAnchorOnTheLeftOne) {
    // A screen narrower than the two margins: XOL = 167.5 exceeds XOR = 132.5.
    GW = 300;
    GG = 1;
    GainAdjust();
    ASSERT_GT(XOL, XOR);
    for (float speed : {200.0f, -200.0f, 0.0f}) {
        XO[0] = 150;
        XXd[0] = speed;
        HorizontalCamera(pass);
        EXPECT_EQ(XO[0], XOL) << speed;
    }
}

TEST_F(Camera, WhilePausedTheViewPansToTheLimitAndStops) {
    // Dynamics does not run: dT and the speed keep their values, XX stands.
    XO[0] = 114.5f;
    XX[0] = 5000;
    XXd[0] = 200;
    struct Step {
        float xo, xos;
    };
    constexpr Step kSteps[] = {{113.25f, 4943.375f}, {112, 4944}, {112, 4944}};
    for (const Step& step : kSteps) {
        HorizontalCamera(pass);
        EXPECT_FLOAT_EQ(XO[0], step.xo);
        EXPECT_FLOAT_EQ(XOS, step.xos);
    }
    EXPECT_EQ(XX[0], 5000);
}

TEST_F(Camera, AZoomChangeMovesTheLimitsAndTheNextPassFollows) {
    struct Zoom {
        const char* what;
        float xo, zoom, wantAfterZoom, wantAfterPass;
    };
    const Zoom kZooms[] = {
        // XOL goes 112 -> 72 and XOR 1168 -> 1208 at 0.25; 192 and 1088 at 1.
        {"parked left, zoom out", 112, 0.25f, 72, 72},
        {"parked right, zoom out", 1168, 0.25f, 1208, 1208},
        {"between, zoom in past it", 150, 1, 150, 192},
        {"near the right, zoom in past it", 1100, 1, 1100, 1088},
        {"between, zoom out", 600, 0.25f, 600, 600},
    };
    for (const Zoom& z : kZooms) {
        SCOPED_TRACE(z.what);
        GG = 0.5f;
        GainAdjust();
        XO[0] = z.xo;
        GG = z.zoom;
        GainAdjust();
        EXPECT_FLOAT_EQ(XO[0], z.wantAfterZoom);
        HorizontalCamera(pass);
        EXPECT_FLOAT_EQ(XO[0], z.wantAfterPass);
    }
}

// --- Vertical camera and drawing origin ----------------------------------------

class VerticalCameraTest : public Camera {
  protected:
    void SetUp() override {
        Camera::SetUp();
        // Zoom 0.25 on a screen 768 pixels high.
        GW = 1024;
        GH = 768;
        GG = 0.25f;
        GainAdjust();
        GHG = GH - 186;
        YOG = 0;
    }
};

struct Vertical {
    const char* what;
    float yy, yyd, yht;
    int bias;
    float yov;
    float wantYOV, wantYO, wantYG, wantYOS;
    int wantBias;
};

constexpr Vertical kVertical[] = {
    {"world shifted", -600, 0, 600, 0, 200, 199.9f, 199.9f, 229.9f, 811.9f, 0},
    {"world shifted, climbing 100 ft/s", -600, -100, 600, 0, 200, 200.1f, 200.1f, 230.1f, 812.1f,
     0},
    {"near the surface", -100, 0, 100, -2, 200, 199.1f, 470, 0, 582, 4},
    {"exactly 500 ft up keeps the count", -600, 0, 500, -3, 200, 200.5f, 200.5f, 230.5f, 812.5f,
     -3},
    {"just below 500 ft rises fast", -600, 0, 499.9f, -3, 200, 199.1f, 199.1f, 229.1f, 811.1f, 4},
    {"traffic below raises the band", -600, 0, 600, 2, 200, 199.5f, 199.5f, 229.5f, 811.5f, 2},
    {"descending lifts the band", -600, 50, 600, 0, 200, 199.8f, 199.8f, 229.8f, 811.8f, 0},
    {"at the top in level flight", -600, 0, 600, 0, 40, 40, 40, 70, 652, 0},
    {"at the middle climbing 100 ft/s", -600, -100, 600, 0, 305, 305, 305, 335, 917, 0},
    {"far below the new middle after a zoom", -600, 0, 600, 0, 500, 305, 305, 335, 917, 0},
    {"far above the new top after a zoom", -600, 0, 600, 0, 10, 40, 40, 70, 652, 0},
    {"resting on the band line", -370, -50, 600, 0, 200, 200, 200, 0, 582, 0},
};

TEST_F(VerticalCameraTest, TheBandLineEasesAndTheWorldShiftsBelowIt) {
    ASSERT_FLOAT_EQ(YOT, 40);
    ASSERT_FLOAT_EQ(YOM, 305);
    ASSERT_FLOAT_EQ(YOB, 570);
    ASSERT_FLOAT_EQ(GG_40, 10);
    for (const Vertical& c : kVertical) {
        SCOPED_TRACE(c.what);
        YY[0] = c.yy;
        YYd[0] = c.yyd;
        YHT[0] = c.yht;
        YOV = c.yov;
        pass.trafficBiasY = c.bias;
        VerticalCamera(pass);
        EXPECT_NEAR(YOV, c.wantYOV, 1e-3);
        EXPECT_NEAR(YO[0], c.wantYO, 1e-3);
        EXPECT_NEAR(YG, c.wantYG, 1e-3);
        EXPECT_NEAR(YOS, c.wantYOS, 1e-3);
        EXPECT_EQ(pass.trafficBiasY, c.wantBias);
        // The aircraft's height over the sea line is its altitude at the
        // zoom's scale, shifted or not.
        EXPECT_NEAR(YO[0] - YOS, (YOB - GHG) + GG_4 * YY[0], 1e-3);
    }
}

TEST_F(VerticalCameraTest, TheTerrainHorizonLiftsTheSeaLineAndTheRestingY) {
    YOG = -30;
    YY[0] = -100;
    YHT[0] = 100;
    YOV = 200;
    VerticalCamera(pass);
    EXPECT_FLOAT_EQ(YOA, 500);  // (570 + 30) - 100
    EXPECT_FLOAT_EQ(YO[0], 500);
    EXPECT_FLOAT_EQ(YOS, 612);
}

TEST_F(VerticalCameraTest, WhilePausedTheBandCreepsUpToTheTop) {
    YY[0] = -600;
    YHT[0] = 600;
    YOV = 40.25f;
    const float want[] = {40.15f, 40.05f, 40, 40};
    for (float yov : want) {
        VerticalCamera(pass);
        EXPECT_NEAR(YOV, yov, 1e-4);
    }
}

TEST_F(VerticalCameraTest, LaterStagesDrawWhiteFromThePlayersAnchor) {
    // Low down the aircraft stands below the band line, on its resting y.
    XO[0] = 321.5f;
    YY[0] = -100;
    YHT[0] = 100;
    YOV = 200;
    SetOrigin(7, 9);
    SetColor(10, 20, 30);
    VerticalCamera(pass);
    float x = 0, y = 0;
    GetOrigin(x, y);
    EXPECT_EQ(x, 321.5f);
    EXPECT_EQ(y, 470);
    int r = 0, g = 0, b = 0;
    GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "recorded_pass.h"

namespace {

using recorded_pass::Drawn;

class Flaps : public recorded_pass::RecordedPass {
  protected:
    void SetUp() override {
        RecordedPass::SetUp();
        FLAPS = 0;
        RF = 0;
        NOFLAP = 0;
        Xflp = Yflp = 0;
        XF = YF = 0;
    }

    // One pass of the stage; its flap rate as DrawTop would hand it on.
    float Pass() {
        PassValues pass;
        FlapsStage(pass);
        return pass.flapRate;
    }
};

TEST_F(Flaps, RunOutAtFourDegreesPerSecondWithTheMotorAndShowPastAQuarterDegree) {
    FLAPS = 20;
    const float want[] = {0.08f, 0.16f, 0.24f, 0.32f};
    for (int frame = 0; frame < 4; ++frame) {
        driver.Clear();
        EXPECT_FLOAT_EQ(Pass(), 4) << frame;
        EXPECT_NEAR(RF, want[frame], 1e-6) << frame;
        EXPECT_TRUE(Sounding(ChanNine)) << "the motor runs from the first frame";
        EXPECT_EQ(DrawsNamed("DrawPoly").size(), frame == 3 ? 1u : 0u) << frame;
    }
}

TEST_F(Flaps, CloseTheLastQuarterDegreeExponentiallyAndFallQuietBeforeTheEnd) {
    struct Case {
        float lever, angle;
        float rate;  // deg/s
        bool motor;
    };
    const Case cases[] = {
        {20, 19.9f, 1.5f, true},       // 15 per second of a tenth of a degree
        {20, 19.995f, 0.075f, false},  // still moving, but the motor is quiet
        {20, 19.9995f, 0, false},      // settled: left where it is
        {0, 0.2f, -3, true},          {10, 0, 4, true}, {0, 30, -4, true},
    };
    for (const Case& c : cases) {
        FLAPS = static_cast<Byte>(c.lever);
        RF = c.angle;
        EXPECT_NEAR(Pass(), c.rate, 1e-3) << c.angle;
        EXPECT_NEAR(RF, c.angle + c.rate * dT, 1e-5) << c.angle;
        EXPECT_EQ(Sounding(ChanNine), c.motor) << c.angle;
    }
}

TEST_F(Flaps, NeverPassTheLeverEvenAtTheLongestStep) {
    dT = 0.05f;
    FLAPS = 30;
    float previous = RF;
    for (int frame = 0; frame < 400; ++frame) {
        Pass();
        ASSERT_GE(RF, previous);
        ASSERT_LT(RF, 30.0f);
        previous = RF;
    }
    EXPECT_NEAR(RF, 30, 0.001);
    EXPECT_NE(RF, 30.0f) << "the easing never snaps to the lever";
    EXPECT_FALSE(Sounding(ChanNine));
}

TEST_F(Flaps, AQuarterDegreeOutStaysHidden) {
    // A standing step keeps the angle where the case puts it.
    dT = 0;
    FLAPS = 0;
    RF = 0.25f;
    Pass();
    EXPECT_TRUE(DrawsNamed("DrawPoly").empty()) << "exactly 0.25 is not drawn";
    RF = 0.2501f;
    Pass();
    EXPECT_EQ(DrawsNamed("DrawPoly").size(), 1u);
}

// The hinge 17.5 zoom units from the anchor, 120 degrees clockwise of the
// nose: 8.75 behind and 15.16 below in level flight. A biplane's hinge keeps
// the height but stays on the anchor's vertical.
TEST_F(Flaps, HangFromTheHingeUnderTheWingTurnedDownByTheirAngle) {
    struct Case {
        Byte wings;
        float pitch, zoom;
        float dx, dy;  // hinge from the anchor, screen px
    };
    const float drop = 17.5f * std::sqrt(3.0f) / 2;
    const Case cases[] = {
        {1, 0, 1, -8.75f, drop}, {2, 0, 1, 0, drop},         {1, 60, 1, -17.5f, 0},
        {2, 60, 1, 0, 0},        {1, 0, 0.5f, -8.75f, drop}, {1, -30, 1, 0, 17.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wings " << int(c.wings) << " pitch " << c.pitch);
        WINGS = c.wings;
        SetZoom(c.zoom);
        Pitch(c.pitch);
        FLAPS = 30;
        RF = 29.9995f;
        driver.Clear();
        Pass();
        const auto polys = DrawsNamed("DrawPoly");
        ASSERT_EQ(polys.size(), 1u);
        const Drawn& flap = polys[0];
        EXPECT_NEAR(flap.X(), XO[0] + c.dx * c.zoom, 1e-3);
        EXPECT_NEAR(flap.Y(), YO[0] + c.dy * c.zoom, 1e-3);
        EXPECT_NEAR(flap.Rotation(), c.pitch - RF, 1e-3);
        EXPECT_NEAR(flap.ScaleX(), c.zoom, 1e-5) << "the standard wing: GG_flap = GG";
        EXPECT_EQ(flap.red, 64);
        EXPECT_NEAR(flap.alpha, 0.875f, 1.0f / 255);
    }
}

TEST_F(Flaps, GrowWithTheWingButKeepTheirHinge) {
    PW0 = 135;
    SetZoom(0.5f);
    FLAPS = 30;
    RF = 29.9995f;
    Pass();
    const auto polys = DrawsNamed("DrawPoly");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_NEAR(polys[0].ScaleX(), 0.675f, 1e-5);
    EXPECT_NEAR(polys[0].ScaleY(), 0.675f, 1e-5);
    EXPECT_NEAR(polys[0].X(), XO[0] - 4.375f, 1e-3);
}

TEST_F(Flaps, ALostFlapIsFollowedUntilTheCounterPasses32ThenForgotten) {
    NOFLAP = 1;
    FLAPS = 20;
    RF = 20;
    ContD = 32;
    Pass();
    EXPECT_EQ(FLAPS, 20);
    EXPECT_FLOAT_EQ(RF, 20);

    ContD = 33;
    FLAPS = 20;
    RF = 10;
    EXPECT_FLOAT_EQ(Pass(), 0) << "cleared before the easing: no rate";
    EXPECT_EQ(FLAPS, 0);
    EXPECT_FLOAT_EQ(RF, 0);
    EXPECT_FALSE(Sounding(ChanNine));
    EXPECT_EQ(DrawsNamed("DrawPoly").size(), 2u) << "still tumbling";
}

// The tumbling flap: a pixel per frame against the travel, up while the
// counter is below 16, at rest at 16, down ever faster above; each count
// turns it ten degrees further.
TEST_F(Flaps, ALostFlapTumblesAwayByWholePixels) {
    NOFLAP = 1;
    FLAPS = 20;
    RF = 20;
    XXd[0] = 80;
    ContD = 1;
    const int want[][2] = {{-1, -1}, {-2, -2}};
    for (const auto& w : want) {
        driver.Clear();
        Pass();
        EXPECT_EQ(Xflp, w[0]);
        EXPECT_EQ(Yflp, w[1]);
    }
    const auto polys = DrawsNamed("DrawPoly");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_NEAR(polys[0].X(), XF - 2, 1e-3);
    EXPECT_NEAR(polys[0].Y(), YF - 2, 1e-3);
    EXPECT_NEAR(polys[0].Rotation(), 10 - 20, 1e-3) << "still turned down by its angle";

    struct Case {
        float speed;
        int damage, x, y, wantX, wantY;
    };
    const Case cases[] = {
        {80, 17, 0, -40, -1, -39}, {80, 17, 0, 40, -1, 40},   {0, 17, 5, 0, 5, 0},
        {-3, 16, 5, 7, 6, 7},      {80, 40, 0, 100, -1, 103}, {80, 0, 0, 0, -1, -2},
    };
    for (const Case& c : cases) {
        XXd[0] = c.speed;
        ContD = static_cast<Byte>(c.damage);
        Xflp = c.x;
        Yflp = c.y;
        Pass();
        EXPECT_EQ(Xflp, c.wantX) << c.damage << " " << c.y;
        EXPECT_EQ(Yflp, c.wantY) << c.damage << " " << c.y;
    }
}

// However long the sortie, a flap that fell far off the screen stays put.
TEST_F(Flaps, ALostFlapFarOffTheScreenStopsThere) {
    NOFLAP = 1;
    XXd[0] = 80;
    ContD = 255;
    Xflp = -3;
    Yflp = 8190;
    Pass();
    EXPECT_EQ(Yflp, 8190 + 29);
    for (int frame = 0; frame < 10; ++frame) Pass();
    EXPECT_EQ(Yflp, 8219);
    EXPECT_EQ(Xflp, -4);
}

}  // namespace

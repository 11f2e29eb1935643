/*
 * Tests the landing-gear stage of the world pass over the recording driver. Each test sets the
 * lever (GEARS), the lost-wheel flag (NOGEAR) and the leg angles RG and RB, then runs Pass once or
 * in a loop. It then reads the returned gear rate, the updated angles, whether ChanEight sounds,
 * the leg and wheel draws, and the collision layers. The fixture starts every test with the gear
 * down and locked, so a test changes only what it is about.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "recorded_pass.h"

namespace {

using recorded_pass::Drawn;

// Degrees to radians, for the expected positions worked out with std::cos and std::sin.
constexpr double kDeg = 3.14159265358979323846 / 180;

class LandingGearStage : public recorded_pass::RecordedPass {
  protected:
    // Main leg at its lowered end (-93) and the tail leg at -RBmax, with the roll input RM, the
    // springs YA and YB and the falling wheel's offset at zero, so a case that sets nothing should
    // neither move nor sound.
    void SetUp() override {
        RecordedPass::SetUp();
        GEARS = 1;
        NOGEAR = 0;
        RG = -93;
        RB = -RBmax;
        RM = 0;
        YA = YB = 0;
        Xman = Yman = 0;
    }

    // One pass as DrawTop runs it: the gear drawing behind its gate, then the
    // motor, which follows the pass's gear rate either way.
    float Pass() {
        PassValues pass;
        // The stage runs while the lever is down, the leg hangs more than a quarter degree below
        // stowed, or the wheel is lost. With the lever up at RG -0.2 it is skipped, which
        // StowingStopsDrawingOnceTheLegIsInTheBelly relies on.
        if (GEARS != 0 || RG < -0.25f || NOGEAR != 0) LandingGear(pass);
        GearMotor(pass);
        return pass.gearRate;
    }
};

TEST_F(LandingGearStage, TheMainLegSwingsAfterTheLeverAndTheMotorRunsWhileItMoves) {
    struct Case {
        Byte lever, lost;
        float angle;
        float rate;  // deg/s, positive lowering
    };
    // Read by rows: lever down lowers at 15 until RG reaches -93 and then stops. Lever up raises
    // at -15 until RG is above 0, so -0.3 still moves and 0.3 does not. A lost wheel swings the
    // leg at -120 with the lever up and at -90 with it down, and stops at the same ends.
    const Case cases[] = {
        {1, 0, 0, 15},    {1, 0, -92.9f, 15}, {1, 0, -93, 0},  {1, 0, -93.5f, 0},
        {0, 0, -93, -15}, {0, 0, -0.3f, -15}, {0, 0, 0.3f, 0}, {0, 1, -50, -120},
        {0, 1, 0.2f, 0},  {1, 1, -50, -90},   {1, 1, -93, 0},  {1, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "lever " << int(c.lever) << " lost " << int(c.lost) << " at " << c.angle);
        GEARS = c.lever;
        NOGEAR = c.lost;
        RG = c.angle;
        EXPECT_FLOAT_EQ(Pass(), c.rate);
        // Lowering makes RG more negative by rate times dT. For example, from 0 at 15 deg/s and dT
        // 0.02, RG goes to -0.3.
        EXPECT_NEAR(RG, c.angle - c.rate * dT, 1e-5);
        // The motor channel sounds exactly on the passes whose rate is nonzero.
        EXPECT_EQ(Sounding(ChanEight), c.rate != 0);
    }
}

TEST_F(LandingGearStage, LoweringFromStowedTakesAboutSixSecondsAndStopsJustPastTheEnd) {
    RG = 0;
    // The tail leg starts on the axis. At 3 deg/s over the 6.2 s of lowering it would pass 18
    // degrees, so it must be held at -RBmax.
    RB = 0;
    int frames = 0;
    // Counts only the passes that moved the leg; the pass that returns 0 ends the loop.
    while (Pass() != 0) {
        ASSERT_TRUE(Sounding(ChanEight));
        ASSERT_GE(RB, -RBmax);
        ASSERT_LE(RB, 0);
        ++frames;
        // Stops a leg that never reaches its end from looping for ever.
        ASSERT_LT(frames, 1000);
    }
    // At dT 0.02 a pass moves the leg 0.3 degrees, and 93 / 0.3 = 310 passes.
    EXPECT_EQ(frames, 310) << "93 degrees at 15 per second";
    EXPECT_LE(RG, -93);
    // The float steps may carry RG slightly past -93, but by less than a 0.75-degree margin.
    EXPECT_GT(RG, -93.75f);
    EXPECT_FALSE(Sounding(ChanEight));
    EXPECT_FLOAT_EQ(RB, -RBmax) << "the tail leg travels 3 degrees per second, held at its end";
}

TEST_F(LandingGearStage, StowingStopsDrawingOnceTheLegIsInTheBelly) {
    GEARS = 0;
    RG = -1;
    // A 0.05 s pass raises the leg 0.75 degrees. From -1 the first pass reaches -0.25, and the
    // next pass finds the gate closed.
    dT = 0.05f;
    int drawn = 0;
    while (Pass() != 0) ++drawn;
    EXPECT_GE(RG, -0.25f);
    EXPECT_LE(RG, 0.5f);
    // A fresh draw record and empty collision layers, so only the next pass shows.
    driver.Clear();
    ResetCollisions(0);
    RG = -0.2f;
    Pass();
    EXPECT_TRUE(Draws().empty()) << "a leg within a quarter degree of stowed is hidden";
    EXPECT_FALSE(LayerCovers(LAYER_FRONT_WHEEL | LAYER_TAIL_WHEEL, XM, YM));
    EXPECT_FALSE(Sounding(ChanEight));
}

// The main leg pivots 32 zoom units ahead of the anchor along the axis and is
// 40 long, lowered 80 degrees from the axis; the tail leg pivots GG_rear
// behind (59.27 units for the standard body) and is as long, lowered by
// RBmax (18 degrees) below the axis.
TEST_F(LandingGearStage, WheelsLandAtTheLegEndsWithTheirOutlines) {
    struct Case {
        float zoom, pitch, springA, springB;
    };
    // Zoom, pitch and spring offsets YA and YB, including a small zoom, both signs of pitch and
    // springs in both directions.
    const Case cases[] = {
        {1, 0, 0, 0}, {0.5f, 0, -3, 0.127f}, {1, -10, 0.1f, -2}, {1.25f, 25, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pitch " << c.pitch);
        SetZoom(c.zoom);
        Pitch(c.pitch);
        YA = c.springA;
        YB = c.springB;
        RG = -93;
        RB = -RBmax;
        // Each case starts with empty layers and a cleared record, so each wheel outline and draw
        // belongs to this case.
        ResetCollisions(0);
        driver.Clear();
        Pass();

        const double pivot = 32 * c.zoom, leg = 40 * c.zoom;
        const double mainX =
            XO[0] + pivot * std::cos(c.pitch * kDeg) + leg * std::cos((c.pitch + 80) * kDeg);
        const double mainY = YO[0] + pivot * std::sin(c.pitch * kDeg) +
                             leg * std::sin((c.pitch + 80) * kDeg) + c.springA;
        // 121.5 / 2.05 ≈ 59.27 per zoom unit, the tail leg's pivot distance and length named
        // above.
        const double rear = 121.5 / 2.05 * c.zoom;
        const double tailX =
            XO[0] - rear * std::cos(c.pitch * kDeg) - rear * std::cos((c.pitch - 18) * kDeg);
        const double tailY = YO[0] - rear * std::sin(c.pitch * kDeg) -
                             rear * std::sin((c.pitch - 18) * kDeg) + c.springB;
        EXPECT_NEAR(XM, mainX, 1e-3);
        EXPECT_NEAR(YM, mainY, 1e-3);
        EXPECT_NEAR(XR, tailX, 1e-3);
        EXPECT_NEAR(YR, tailY, 1e-3);

        const auto front = DrawsOf(FroWheel);
        const auto back = DrawsOf(BakWheel);
        ASSERT_EQ(front.size(), 1u);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_NEAR(front[0].X(), mainX, 1e-3);
        EXPECT_NEAR(front[0].Y(), mainY, 1e-3);
        EXPECT_NEAR(front[0].ScaleX(), c.zoom, 1e-5);
        EXPECT_NEAR(back[0].X(), tailX, 1e-3);
        EXPECT_NEAR(back[0].Y(), tailY, 1e-3);

        // Each outline in its own layer, centred on its wheel: the main tyre
        // reaches 15 px from the axle at zoom 1 and the tail tyre 6.
        const float mainR = 13 * c.zoom, tailR = 4 * c.zoom;
        // The centre and four points 13 zoom units out, inside the 15 px tyre, must each be
        // covered.
        for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f},
                                     {mainR, 0.0f},
                                     {-mainR, 0.0f},
                                     {0.0f, mainR},
                                     {0.0f, -mainR}}) {
            EXPECT_TRUE(LayerCovers(LAYER_FRONT_WHEEL, mainX + dx, mainY + dy)) << dx << "," << dy;
        }
        // 18 zoom units out lies past the tyre, so the outline has a bounded size.
        EXPECT_FALSE(LayerCovers(LAYER_FRONT_WHEEL, mainX + 18 * c.zoom, mainY));
        for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {tailR, 0.0f}, {0.0f, -tailR}}) {
            EXPECT_TRUE(LayerCovers(LAYER_TAIL_WHEEL, tailX + dx, tailY + dy)) << dx << "," << dy;
        }
        // Each wheel's outline sits only in its own layer.
        EXPECT_FALSE(LayerCovers(LAYER_TAIL_WHEEL, mainX, mainY));
        EXPECT_FALSE(LayerCovers(LAYER_FRONT_WHEEL, tailX, tailY));
    }
}

TEST_F(LandingGearStage, LegsAreDarkLinesAndTheWheelsTurnWithTheRoll) {
    RM = 2.5f;
    Pitch(-10);
    YB = -1;
    Pass();
    const auto lines = DrawsNamed("DrawLine");
    // The main leg is drawn first, then the tail leg.
    ASSERT_EQ(lines.size(), 2u);
    const Drawn& main = lines[0];
    EXPECT_NEAR(main.X(), XM, 1e-3) << "from the wheel's centre";
    // The main leg turns with the pitch and RG plus a fixed 173 degrees: -10 - 93 + 173 = 70.
    EXPECT_NEAR(main.Rotation(), -10 - 93 + 173, 1e-3);
    EXPECT_FLOAT_EQ(main.lineWidth, 6);
    // A red of 40 marks the leg's dark colour, unlike the wheels' 255.
    EXPECT_EQ(main.red, 40);
    const Drawn& tail = lines[1];
    EXPECT_NEAR(tail.X(), XR - 1, 1e-3) << "a zoom unit behind the tail wheel's centre";
    // Pitch plus RB less 10 degrees: -10 - 18 - 10 = -38.
    EXPECT_NEAR(tail.Rotation(), -10 - RBmax - 10, 1e-3);
    EXPECT_FLOAT_EQ(tail.lineWidth, 3);
    // The leg's far end: (33, 1) turned with the leg, from its start.
    const auto plots = DrawsNamed("Plot");
    // One Plot per leg closes its far end; plots[1] is the tail leg's.
    ASSERT_EQ(plots.size(), 2u);
    const double turn = (-10 - RBmax - 10) * kDeg;
    EXPECT_NEAR(plots[1].args[0], XR - 1 + 33 * std::cos(turn) - 1 * std::sin(turn), 1e-3);
    EXPECT_NEAR(plots[1].args[1], YR + 33 * std::sin(turn) + 1 * std::cos(turn), 1e-3);

    for (const auto& wheel : {DrawsOf(FroWheel), DrawsOf(BakWheel)}) {
        ASSERT_EQ(wheel.size(), 1u);
        // Both wheels turn 16 degrees per unit of RM plus the pitch: 16 × 2.5 - 10 = 30.
        EXPECT_NEAR(wheel[0].Rotation(), 16 * 2.5f - 10, 1e-3);
        EXPECT_EQ(wheel[0].red, 255);
    }
    EXPECT_TRUE(driver.Named("SetAlpha").empty()) << "the stage draws at the alpha it finds";
}

// The falling wheel with the damage counter counting from 1 every seventh
// frame: up a pixel a frame to -56, hanging there, back to 0 by frame 168,
// then falling ever faster. It leaves no outline, while the tail wheel's
// stays.
TEST_F(LandingGearStage, ALostMainWheelFallsAwayAndLeavesNoOutline) {
    NOGEAR = 1;
    GEARS = 0;
    RG = 0;
    // With the aircraft moving at 120, the lost wheel's Xman drops by one each pass.
    XXd[0] = 120;
    ContD = 1;
    struct Mark {
        int frame, y;
    };
    // The y offsets at marked frames follow the shape described above: the climb, the hang, the
    // return and the start of the fall.
    const Mark marks[] = {{1, -1}, {56, -56}, {57, -56}, {112, -56}, {168, 0}, {175, 7}, {182, 14}};
    std::size_t next = 0;
    for (int frame = 1; frame <= 182; ++frame) {
        ResetCollisions(0);
        Pass();
        // The test advances the damage counter itself, once every seventh frame, as the comment
        // above describes.
        if (frame % 7 == 0) ++ContD;
        EXPECT_EQ(Xman, -frame);
        if (next < std::size(marks) && marks[next].frame == frame) {
            EXPECT_EQ(Yman, marks[next].y) << "frame " << frame;
            ++next;
        }
        // The fallen wheel has no outline at the gear or at its own offset, while the tail wheel
        // keeps its own.
        ASSERT_FALSE(LayerCovers(LAYER_FRONT_WHEEL, XM, YM));
        ASSERT_FALSE(LayerCovers(LAYER_FRONT_WHEEL, XM + Xman, YM + Yman));
        ASSERT_TRUE(LayerCovers(LAYER_TAIL_WHEEL, XR, YR));
    }
    EXPECT_EQ(next, std::size(marks));
    EXPECT_LE(RG, 6) << "the stowed leg stays stowed";

    // The wheel is still drawn, at its offset from the main gear point.
    driver.Clear();
    Pass();
    const auto front = DrawsOf(FroWheel);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_NEAR(front[0].X(), XM + Xman, 1e-3);
    EXPECT_NEAR(front[0].Y(), YM + Yman, 1e-3);
}

TEST_F(LandingGearStage, ALostWheelFarOffTheScreenStopsFalling) {
    NOGEAR = 1;
    GEARS = 0;
    XXd[0] = -50;
    ContD = 255;
    // The wheel starts far below the screen with the counter at its top value.
    Xman = 100;
    Yman = 8000;
    int previous = Yman;
    for (int frame = 0; frame < 20; ++frame) {
        Pass();
        // Yman never goes back up.
        ASSERT_GE(Yman, previous);
        previous = Yman;
    }
    // It settles between 8192 and 8220 instead of growing without bound.
    EXPECT_LT(Yman, 8192 + 29);
    EXPECT_GE(Yman, 8192);
    EXPECT_LT(Xman, 120);
}

// Already down and locked, the stage returns rate 0, leaves RG alone and keeps the motor silent.
TEST_F(LandingGearStage, AtStartWithTheGearDownNothingMoves) {
    RG = -93;
    RB = -RBmax;
    EXPECT_FLOAT_EQ(Pass(), 0);
    EXPECT_FLOAT_EQ(RG, -93);
    EXPECT_FALSE(Sounding(ChanEight));
}

}  // namespace

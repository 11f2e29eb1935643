#include <gtest/gtest.h>

#include <cmath>

#include "recorded_pass.h"

namespace {

using recorded_pass::Drawn;

constexpr double kDeg = 3.14159265358979323846 / 180;

class TailHookStage : public recorded_pass::RecordedPass {
  protected:
    void SetUp() override {
        RecordedPass::SetUp();
        TAILH = 1;
        GEARS = 0;
        NOGEAR = 0;
        RG = 0;
        RH = 5;
        CABLE = 0;
        FC = 0;
        XOS = 84000;
        XC.fill(0);
        FLAPS = 0;
        RF = 0;
        NOFLAP = 0;
    }

    // The undercarriage stages as DrawTop runs them, each behind its gate.
    void UndercarriagePass() {
        PassValues pass;
        FlapsStage(pass);
        if (GEARS != 0 || RG < -0.25f || NOGEAR != 0) LandingGear(pass);
        GearMotor(pass);
        if (TAILH != 0 || RH < 4.5f) TailHook(pass);
    }
    void HookPass() {
        PassValues pass;
        TailHook(pass);
    }
};

TEST_F(TailHookStage, SwingsAtFortyDegreesPerSecondToTheLimitTheGearLeverAllows) {
    struct Case {
        Byte hook, gear;
        float from, step, to;
    };
    const Case cases[] = {
        {1, 0, 5, 0.02f, 4.2f},     {1, 0, -9.5f, 0.02f, -10},   {1, 1, -10, 0.02f, -10.8f},
        {1, 1, -59.9f, 0.05f, -60}, {1, 0, -30, 0.02f, -10},     {0, 0, -10, 0.05f, -8},
        {0, 1, 4.9f, 0.02f, 5},     {0, 0, 4.4f, 0.002f, 4.48f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "hook " << int(c.hook) << " gear " << int(c.gear) << " from " << c.from);
        TAILH = c.hook;
        GEARS = c.gear;
        RH = c.from;
        dT = c.step;
        HookPass();
        EXPECT_NEAR(RH, c.to, 1e-5);
    }
}

// The head hangs 58 zoom units from the pivot, itself 56 units behind the
// anchor, along the direction 14 degrees above the hook angle; the arm runs
// 54 units from the head at the hook's angle.
TEST_F(TailHookStage, TheHeadHangsBehindThePivotWithItsOutlineAndTheArmAbove) {
    struct Case {
        float zoom, pitch, hook;
    };
    const Case cases[] = {{1, 0, -10}, {1, 0, -60}, {0.5f, 20, -30}, {1.25f, -15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pitch " << c.pitch);
        SetZoom(c.zoom);
        Pitch(c.pitch);
        RH = c.hook;
        dT = 0;
        GEARS = 1;
        ResetCollisions(0);
        driver.Clear();
        SetScale(GG, GG);
        HookPass();

        const double turn = (c.pitch + c.hook - 14) * kDeg;
        const double headX =
            XO[0] - 58 * c.zoom * std::cos(turn) - 56 * c.zoom * std::cos(c.pitch * kDeg);
        const double headY =
            YO[0] - 58 * c.zoom * std::sin(turn) - 56 * c.zoom * std::sin(c.pitch * kDeg);
        EXPECT_NEAR(XH, headX, 1e-3);
        EXPECT_NEAR(YH, headY, 1e-3);
        const auto head = DrawsOf(Hooks);
        ASSERT_EQ(head.size(), 1u);
        EXPECT_NEAR(head[0].X(), headX, 1e-3);
        EXPECT_NEAR(head[0].Y(), headY, 1e-3);
        EXPECT_NEAR(head[0].Rotation(), 0, 1e-4);
        EXPECT_TRUE(LayerCovers(LAYER_HOOK, headX, headY));
        EXPECT_FALSE(LayerCovers(LAYER_HOOK, headX + 5 * c.zoom, headY));
        EXPECT_FALSE(LayerCovers(LAYER_HOOK, headX, headY - 5 * c.zoom));
        EXPECT_FALSE(LayerCovers(LAYER_FRONT_WHEEL | LAYER_TAIL_WHEEL | LAYER_BODY, headX, headY));

        const auto lines = DrawsNamed("DrawLine");
        ASSERT_EQ(lines.size(), 1u) << "no cable held: the arm alone";
        EXPECT_NEAR(lines[0].X(), headX, 1e-3);
        EXPECT_NEAR(lines[0].Rotation(), c.pitch + c.hook, 1e-3);
        EXPECT_EQ(lines[0].red, 40);
        EXPECT_FLOAT_EQ(lines[0].lineWidth, 4 * c.zoom);
        const auto end = DrawsNamed("Plot");
        ASSERT_EQ(end.size(), 1u);
        EXPECT_NEAR(end[0].args[0], headX + 54 * c.zoom * std::cos((c.pitch + c.hook) * kDeg),
                    1e-3);
        EXPECT_NEAR(end[0].args[1], headY + 54 * c.zoom * std::sin((c.pitch + c.hook) * kDeg),
                    1e-3);
    }
}

// Cable c crosses the deck at world x 84552 + 100 (c - 1), 4 GG px per ft
// from the screen's left edge, with no lap wrap.
TEST_F(TailHookStage, TheFourCablesLieAtTheirScreenX) {
    struct Case {
        float zoom, left;
        float want[4];
    };
    const Case cases[] = {
        {0.5f, 84000, {1104, 1304, 1504, 1704}},
        {1, 84552, {0, 400, 800, 1200}},
        {1.25f, 84700, {-740, -240, 260, 760}},
        {1, 168900, {-337392, -336992, -336592, -336192}},
    };
    for (const Case& c : cases) {
        SetZoom(c.zoom);
        XOS = c.left;
        HookPass();
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(XC[k + 1], c.want[k], 0.05) << c.left << " cable " << k + 1;
        EXPECT_FLOAT_EQ(XC[0], 0) << "element 0 is not a cable";
    }
}

// The caught cable: a red line from just above the head toward the cable,
// sagging with a weak pull; gone at a pull of 10 lb or less and on release.
TEST_F(TailHookStage, ACaughtCableIsDrawnTautUntilReleased) {
    SetZoom(1);
    GEARS = 1;
    RH = -60;
    dT = 0;
    HookPass();  // the cables' screen x, which the next pass's line reads
    struct Case {
        Byte cable;
        float force;
        bool line;
        float drop;  // px below the head's top line at the far end
    };
    const Case cases[] = {{2, 2500, true, 8},  {2, 10, false, 0},   {2, -10.5f, true, 2.979f},
                          {4, -2000, true, 0}, {0, 2500, false, 0}, {3, -900, true, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cable " << int(c.cable) << " force " << c.force);
        CABLE = c.cable;
        FC = c.force;
        driver.Clear();
        SetScale(GG, GG);
        HookPass();
        const auto lines = DrawsNamed("DrawLine");
        const auto plots = DrawsNamed("Plot");
        ASSERT_EQ(lines.size(), c.line ? 2u : 1u);
        if (!c.line) continue;
        const Drawn& cable = lines[0];
        EXPECT_EQ(cable.red, 255);
        EXPECT_EQ(cable.green, 20);
        EXPECT_NEAR(cable.X(), XH, 1e-3);
        EXPECT_NEAR(cable.Y(), YH - 1, 1e-3);
        EXPECT_NEAR(cable.Rotation(), 0, 1e-4);
        EXPECT_NEAR(plots[0].args[0], XC[c.cable], 1e-2) << "at zoom 1 it ends on the cable";
        EXPECT_NEAR(plots[0].args[1], YH - 1 + c.drop, 1e-3);
        EXPECT_FLOAT_EQ(cable.lineWidth, 4);
    }

    // At another scale the line keeps its direction and shortens with it.
    CABLE = 1;
    FC = 2500;
    driver.Clear();
    SetScale(0.5f, 0.5f);
    HookPass();
    const auto plots = DrawsNamed("Plot");
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_NEAR(plots[0].args[0], XH + 0.5f * (XC[1] - XH), 1e-2);
    EXPECT_NEAR(plots[0].args[1], YH - 1 + 4, 1e-3);
}

// The drawing state the undercarriage stages hand each other: the flaps
// stage's scale and alpha for every part, the gear drawn at GG, and the hook
// at GG only when the gear was drawn in the same pass.
TEST_F(TailHookStage, DrawsAtTheScaleAndAlphaTheEarlierStagesLeave) {
    struct Case {
        Byte gear, lost;
        float legAngle;
        bool gearDrawn;
    };
    const Case cases[] = {{1, 0, -93, true}, {0, 0, 0, false}, {0, 0, -40, true}, {0, 1, 0, true}};
    PW0 = 120;
    SetZoom(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gear " << int(c.gear) << " at " << c.legAngle);
        GEARS = c.gear;
        NOGEAR = c.lost;
        RG = c.legAngle;
        RB = 0;
        driver.Clear();
        UndercarriagePass();

        const auto hook = DrawsOf(Hooks);
        ASSERT_EQ(hook.size(), 1u);
        const float scale = c.gearDrawn ? 0.5f : 0.6f;
        EXPECT_NEAR(hook[0].ScaleX(), scale, 1e-5);
        EXPECT_NEAR(hook[0].alpha, 0.875f, 1.0f / 255);
        EXPECT_EQ(DrawsOf(FroWheel).size(), c.gearDrawn ? 1u : 0u);
        for (const Drawn& wheel : DrawsOf(BakWheel)) {
            EXPECT_NEAR(wheel.ScaleX(), 0.5f, 1e-5);
            EXPECT_NEAR(wheel.alpha, 0.875f, 1.0f / 255);
        }

        // What the hook stage leaves: origin at the head, the arm's turn and
        // colour, line width GG_4, scale and alpha as found.
        float ox = 0, oy = 0, sx = 0, sy = 0;
        GetOrigin(ox, oy);
        GetScale(sx, sy);
        EXPECT_FLOAT_EQ(ox, XH);
        EXPECT_FLOAT_EQ(oy, YH);
        EXPECT_FLOAT_EQ(GetRotation(), RR[0] + RH);
        EXPECT_FLOAT_EQ(GetLineWidth(), 2);
        EXPECT_FLOAT_EQ(sx, scale);
        EXPECT_NEAR(GetAlpha(), 0.875f, 1.0f / 255);
        int r = 0, g = 0, b = 0;
        GetColor(r, g, b);
        EXPECT_EQ(r, 40);
    }
}

TEST_F(TailHookStage, TheGearStageLeavesItsOwnStateForTheHook) {
    GEARS = 1;
    RG = -93;
    RB = -RBmax;
    Pitch(5);
    PassValues pass;
    FlapsStage(pass);
    LandingGear(pass);
    float ox = 0, oy = 0, sx = 0, sy = 0;
    GetOrigin(ox, oy);
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(ox, XR);
    EXPECT_FLOAT_EQ(oy, YR);
    EXPECT_FLOAT_EQ(sx, GG);
    EXPECT_FLOAT_EQ(GetRotation(), 5 - RBmax - 10);
    EXPECT_FLOAT_EQ(GetLineWidth(), GG_3);
    EXPECT_NEAR(GetAlpha(), 0.875f, 1.0f / 255);
}

}  // namespace

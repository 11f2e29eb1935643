#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ground_fixture.h"

namespace {

using ground_test::Block;

// At zoom 1 with XOS 800 the strip's first column is 100 at screen x 0, and
// column c lies at 32 * (c - 100). Level ground at height 0 puts every
// column's bar on the sea line: x - 17 to x + 17, YOS - 5 to YOS + 5.
class ContactTestsTest : public ground_test::GroundStage {
  protected:
    static float X(int column) { return ColumnX(column); }
    std::unique_ptr<TImage> dot = Block(4, 4);
    std::unique_ptr<TImage> small = Block(3, 3);
};

TEST_F(ContactTestsTest, EachTestLooksOnlyAtColumnsWithinItsReachOfItsPart) {
    struct Case {
        const char* part;
        std::uint32_t layer;
        float reach;  // in units of GG px
        float* x;
        Byte phase;
        bool ContactFlags::*flag;
    };
    const Case cases[] = {
        {"skid", LAYER_SKID, 125, &XO[0], 4, &ContactFlags::skid},
        {"body", LAYER_BODY, 125, &XO[0], 0, &ContactFlags::body},
        {"front wheel", LAYER_FRONT_WHEEL, 32, &XM, 4, &ContactFlags::frontWheel},
        {"tail wheel", LAYER_TAIL_WHEEL, 16, &XR, 4, &ContactFlags::tailWheel},
        {"hook", LAYER_HOOK, 24, &XH, 4, &ContactFlags::hook},
    };
    for (const float zoom : {1.0f, 0.5f}) {
        Screen(1280, 800, zoom);
        const float x = X(110);
        for (const Case& c : cases) {
            for (const float offset : {c.reach, c.reach - 0.5f, 0.5f - c.reach, -c.reach}) {
                ResetCollisions(0);
                // A dot on column 110's bar and on no other.
                Outline(dot, x - 2, YOS - 2, c.layer);
                XO[0] = XM = XR = XH = -10000;
                *c.x = x + offset * GG;
                Cont6 = c.phase;
                const PassValues pass = Strip();
                EXPECT_EQ(pass.contact.*c.flag, std::fabs(offset) < c.reach)
                    << c.part << " at " << offset << " x GG, zoom " << zoom;
            }
        }
    }
}

TEST_F(ContactTestsTest, TheColumnUnderTheAircraftComesFromTheLastSkidOrFrontWheelTest) {
    auto belly = Block(400, 2);
    struct Case {
        const char* what;
        float height;  // YHT[0]
        float mainWheel;
        bool skidTouches, wheelTouches;
        int wantJL;
        float wantLM;
        bool wantWheel;
    };
    const Case cases[] = {
        // The skid tests columns 107 to 113 around x 320.
        {"no contact: the last skid test", 0, -10000, false, false, 113, 4, false},
        {"too high for the skid, no wheel near: unchanged", 60, -10000, false, false, 7, 9, false},
        {"too high for the skid: the front wheel's column", 60, X(110), false, false, 110, 9,
         false},
        // Columns 107 on have the belly on them: the first one holds JL, and
        // the wheel in that column is no longer looked for.
        {"a skid contact holds its column", 0, X(107), true, true, 107, (X(107) - 320) / 8, false},
        {"a front-wheel contact does not", 0, X(110), false, true, 113, 4, true},
    };
    for (const Case& c : cases) {
        ResetCollisions(0);
        if (c.skidTouches) Outline(belly, X(107) - 2, YOS - 1, LAYER_SKID);
        if (c.wheelTouches) Outline(dot, c.mainWheel - 2, YOS - 2, LAYER_FRONT_WHEEL);
        JL = 7;
        LM[0] = 9;
        YHT[0] = c.height;
        XO[0] = 320;
        XM = c.mainWheel;
        const PassValues pass = Strip();
        EXPECT_EQ(JL, c.wantJL) << c.what;
        EXPECT_FLOAT_EQ(LM[0], c.wantLM) << c.what;
        EXPECT_EQ(pass.contact.skid, c.skidTouches) << c.what;
        EXPECT_EQ(pass.contact.frontWheel, c.wantWheel) << c.what;
    }
}

TEST_F(ContactTestsTest, WheelsRollingOnTheRunwayTouchTheBarAsItIsTiltedWithTheGround) {
    struct Case {
        const char* what;
        float slope;
        float below;  // the wheels' top row, below the surface line
        bool touch;
    };
    const Case cases[] = {
        {"flat, on the bar", 0, 2, true},
        {"flat, a pixel under it", 0, 5, false},
        // 12 px right of the column the bar turned 25 degrees lies 5.6 px lower.
        {"sloping, on the lowered end of the bar", 25, 5, true},
    };
    for (const Case& c : cases) {
        ResetCollisions(0);
        RT.fill(c.slope);
        XM = X(110);
        XR = X(105);
        Outline(small, XM + 12, YOS + c.below, LAYER_FRONT_WHEEL);
        Outline(small, XR + 12, YOS + c.below, LAYER_TAIL_WHEEL);
        // The body and belly ride well above.
        XO[0] = 300;
        YO[0] = YOS - 80;
        Outline(NavPlane, XO[0], YO[0], LAYER_BODY);
        Outline(small, 300, YOS - 60, LAYER_SKID);
        YY[0] = -3;
        Cont6 = 0;
        PassValues pass = Strip();
        EXPECT_EQ(pass.contact.frontWheel, c.touch) << c.what;
        EXPECT_EQ(pass.contact.tailWheel, c.touch) << c.what;
        EXPECT_FALSE(pass.contact.skid) << c.what;
        EXPECT_FALSE(pass.contact.body) << c.what;
        EXPECT_FALSE(pass.contact.frontWheelInWater) << c.what;
        ContactResponse(pass);
        EXPECT_EQ(CRASH, 0) << c.what;
        EXPECT_FLOAT_EQ(YHT[0], 3) << c.what;
        EXPECT_FLOAT_EQ(YAd, c.touch ? -20 : 20) << c.what;
        EXPECT_FLOAT_EQ(YBd, c.touch ? -20 : 20) << c.what;
    }
}

TEST_F(ContactTestsTest, ABellyLandingAtTheWidestZoomScrapesWithoutACrash) {
    Screen(1280, 800, 0.1875f);
    Flat(0, 3);  // bare ground: the aircraft gets dirty
    // Column 150 lies at x 300; belly and body touch its bar and no other.
    auto patch = Block(2, 2);
    Outline(patch, 299, YOS - 1, LAYER_SKID);
    Outline(patch, 299, YOS - 1, LAYER_BODY);
    XO[0] = 303;
    YY[0] = -1;
    YBd = 5;
    Cont6 = 0;
    PassValues pass = Strip();
    EXPECT_TRUE(pass.contact.skid);
    // The belly is found first in the column, so the body test stands down.
    EXPECT_FALSE(pass.contact.body);
    EXPECT_EQ(JL, 150);
    EXPECT_EQ(SCRAPE, 31);
    EXPECT_EQ(DIRT, 1);
    EXPECT_FLOAT_EQ(LM[0], (300 - 303) / (8 * 0.1875f));
    EXPECT_FLOAT_EQ(YY[0], -1.25f);
    ContactResponse(pass);
    EXPECT_EQ(CRASH, 0);
    EXPECT_EQ(PAUSE, 0);
    EXPECT_FLOAT_EQ(YAd, -37.5f);
    EXPECT_FLOAT_EQ(YBd, 5);
}

TEST_F(ContactTestsTest, TheBodyStrikingTheGroundCrashesOnTheFramesThatLookForIt) {
    struct Case {
        const char* what;
        Byte phase;
        float pitch, slope;
        bool belly;  // the belly touches too
        bool crash;
    };
    const Case cases[] = {
        {"nose down into the ground", 0, 35, 0, false, true},
        {"a frame of another phase does not look", 3, 35, 0, false, false},
        {"a level belly landing: the skid is found first", 0, 5, 0, true, false},
        // 20 degrees or more from the slope the belly is not looked for.
        {"a steep belly landing", 0, 20, 0, true, true},
        {"a belly landing along a steep slope", 0, 30, 25, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        RT.fill(c.slope);
        Outline(dot, X(110) - 2, YOS - 2, LAYER_BODY);
        if (c.belly) Outline(dot, X(110) - 2, YOS - 2, LAYER_SKID);
        XO[0] = X(110);
        RR[0] = c.pitch;
        Cont6 = c.phase;
        PassValues pass = Strip();
        ContactResponse(pass);
        EXPECT_EQ(CRASH, c.crash ? 1 : 0) << c.what;
        EXPECT_EQ(PAUSE, c.crash ? 1 : 0) << c.what;
    }
}

TEST_F(ContactTestsTest, TheHookDownOnTheDeckCatchesTheNearestCable) {
    XOS = 8 * 10560;
    for (int c = 1; c <= 4; ++c) XC[c] = GG_4 * (84552 + 100 * (c - 1) - XOS);
    ASSERT_FLOAT_EQ(XC[2], 688);
    // Column 10582 at x 704: the hook 2 px past cable 2.
    XH = 690;
    Outline(small, XH, YOS - 1, LAYER_HOOK);
    TAILH = 1;
    XXd[0] = 50;
    RH = -20;
    PassValues pass = Strip();
    ASSERT_TRUE(pass.contact.hook);
    ContactResponse(pass);
    EXPECT_EQ(CABLE, 2);
    EXPECT_FLOAT_EQ(FC, 10 * 2 + 120 * 50);
    // Pushed up 80 deg/s by the deck, then pulled by the cable.
    EXPECT_NEAR(RH, -20 + 80 * 0.02f + 0.01f * 6020 * 0.02f, 1e-4);
}

TEST_F(ContactTestsTest, TheSeaSlowsTheAircraftThickensItsAirAndSprays) {
    const int column = 6010;
    const int phase = static_cast<int>(67.0 * TT + 17.045454 * column) % 360;
    const float sea = YOS + 12 * std::sin(phase * 3.14159265358979323846 / 180) - 12;
    auto patch = Block(2, 2);
    struct Case {
        const char* what;
        std::uint32_t touching;
        float depth;  // YY[0]
        float drag;   // FC per ft/s
        float density;
        bool spray, crash;
    };
    const Case cases[] = {
        {"body in the sea", LAYER_BODY, 25, 400, 0.02377f, true, false},
        {"body in the sea, deeper than 25 ft", LAYER_BODY, 26, 400, 0.02377f, true, true},
        {"main wheel in the sea", LAYER_FRONT_WHEEL, 0, 50, 0.0011885f, false, false},
        // The wheel's drag replaces the body's.
        {"both in the sea", LAYER_BODY | LAYER_FRONT_WHEEL, 0, 50, 0.02377f, true, false},
        {"over the sea, clear of it", 0, 0, 0, 0.0011885f, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        OCEAN = 1;
        YT.fill(300);
        XOS = 8 * 6000;
        if (c.touching) Outline(patch, X(column) - 1, sea - 1, c.touching);
        XO[0] = XM = X(column);
        YY[0] = c.depth;
        XXd[0] = 80;
        Cont6 = 0;
        PassValues pass = Strip();
        ContactResponse(pass);
        EXPECT_FLOAT_EQ(FC, c.drag * 80) << c.what;
        EXPECT_FLOAT_EQ(RHOH[0], c.density) << c.what;
        EXPECT_EQ(SPLASH, c.spray ? 63 : 0) << c.what;
        EXPECT_EQ(CRASH, c.crash ? 1 : 0) << c.what;
    }
}

TEST_F(ContactTestsTest, PhaseOneMarksOnlyTheFirstOtherAircraftTheBodyTouches) {
    PLANS = 3;
    XO[0] = 600, YO[0] = 300;
    // Aircraft 1 is near enough to be tested but clear; 2 and 3 sit on the
    // player.
    XO[1] = 700, YO[1] = 450;
    XO[2] = XO[3] = 610, YO[2] = YO[3] = 305;
    for (const Byte phase : {Byte{2}, Byte{1}}) {
        Cont6 = phase;
        const bool collide = phase == 1;
        const PassValues pass = Strip();
        EXPECT_EQ(pass.contact.body, collide);
        EXPECT_EQ(DOWN[0], collide ? 1 : 0);
        EXPECT_EQ(DOWN[1], 0);
        EXPECT_EQ(DOWN[2], collide ? 1 : 0);
        EXPECT_EQ(DOWN[3], 0);
        EXPECT_EQ(BUMP, collide ? 1 : 0);
    }
}

TEST_F(ContactTestsTest, PhaseTwoHasTheCarrierBarrierUnderColumn10567) {
    XOS = 8 * 10560;  // column 10567 at x 224
    Outline(dot, 222, YOS + 100, LAYER_BODY);
    XO[0] = 224;
    struct Case {
        const char* what;
        Byte phase, ocean;
        bool hit;
    };
    constexpr Case kCases[] = {
        {"over the ocean", 2, 1, true}, {"over land", 2, 0, false}, {"another phase", 0, 1, false}};
    for (const Case& c : kCases) {
        Cont6 = c.phase;
        OCEAN = c.ocean;
        EXPECT_EQ(Strip().contact.body, c.hit) << c.what;
    }
}

TEST_F(ContactTestsTest, PropellerStrikesCountTheColumnsNearTheNoseOnceTheBellyTouches) {
    auto belly = Block(400, 2);
    Outline(belly, 150, YOS - 1, LAYER_SKID);
    // Around x 336 the belly touches first in column 107 (x 224); six columns
    // from there lie within 96 px: x 256 to 416.
    XO[0] = 336;
    Cont6 = 2;
    struct Case {
        const char* what;
        float pitch;
        Byte crash, before, after;
    };
    constexpr Case kCases[] = {{"nose down", 5, 0, 0, 6},
                               {"level", 0, 0, 0, 0},
                               {"crashed", 5, 1, 0, 0},
                               {"the count wraps past 255", 5, 0, 253, 3}};
    for (const Case& c : kCases) {
        RR[0] = c.pitch;
        CRASH = c.crash;
        ColProp = c.before;
        Strip();
        EXPECT_EQ(ColProp, c.after) << c.what;
    }
}

TEST_F(ContactTestsTest, PhaseFiveBreaksThePropellerOnceAfterMoreThan23Strikes) {
    Cont6 = 5;
    struct Case {
        const char* what;
        Byte strikes, propGone, wantContD;
    };
    constexpr Case kCases[] = {{"23 strikes", 23, 0, 9},
                               {"24 strikes", 24, 0, 1},
                               {"255 strikes", 255, 0, 1},
                               {"already gone: the damage count runs on", 24, 1, 9}};
    for (const Case& c : kCases) {
        NOPROP = c.propGone;
        ContD = 9;
        ColProp = c.strikes;
        Strip();
        EXPECT_EQ(NOPROP, c.strikes > 23 || c.propGone ? 1 : 0) << c.what;
        EXPECT_EQ(ContD, c.wantContD) << c.what;
        EXPECT_EQ(ColProp, c.strikes) << c.what;
    }
}

TEST_F(ContactTestsTest, TheBattleshipsHullIsTestedWhereTheShipIsDrawnSinkingIncluded) {
    // 60 px below the sea line lies hull image row 450 + 60 / 1.8 (past the
    // bottom) for a ship afloat, and row 461 for one sunk 40 px.
    ASSERT_TRUE(BattleShip->Solid(0).Solid(141, 461));
    Outline(small, 500, YOS + 60, LAYER_BODY);
    XO[0] = 500;
    Cont6 = 3;
    OPTS = 2;
    OCEAN = 1;
    // The bomb stage runs between the drawing and the test and moves the
    // sinking counter on: the hull goes where this pass drew it, whatever the
    // counter says by now.
    struct Case {
        const char* what;
        float shift;  // YG
        std::int32_t drawnSink;
        Byte hit, counter;
        bool strike;
    };
    constexpr Case kCases[] = {
        {"afloat, view shifted down 40 px", 40, 0, 0, 0, false},
        {"sunk 40 px", 0, 40, 1, 190, true},
        {"drawn sunk 40 px in the pass that ends the sinking", 0, 40, 0, 0, true},
        {"drawn afloat in the pass that starts the sinking", 0, 0, 1, 190, false},
        {"afloat", 0, 0, 0, 0, false},
    };
    for (const Case& c : kCases) {
        YG = c.shift;
        BOOMB = c.hit;
        ContB = c.counter;
        PassValues pass;
        pass.shipScreenX = 500;
        pass.shipRoll = 3;
        pass.shipSink = c.drawnSink;
        pass = Strip(pass);
        EXPECT_EQ(pass.contact.body, c.strike) << c.what;
        if (!c.strike) {
            // The hull test ran in the last column too and left its transform.
            float sx, sy;
            GetScale(sx, sy);
            EXPECT_FLOAT_EQ(GetRotation(), 3) << c.what;
            EXPECT_FLOAT_EQ(sx, 1.8f) << c.what;
        }
    }
}

}  // namespace

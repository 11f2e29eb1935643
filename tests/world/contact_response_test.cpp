/*
 * Runs ContactResponse one pass at a time on the ground fixture: each test sets the globals the
 * stage reads, hands it contact flags in a PassValues and checks what it wrote back. From those
 * flags the stage derives the height over the ground, crash and pause, spring rates and positions,
 * hook, catapult and sea forces in FC, air density and the eased horizon height. A PassValues left
 * at its defaults means no contact, so it exercises the free-flight paths.
 */
#include <gtest/gtest.h>

#include "ground_fixture.h"

namespace {

class ContactResponseTest : public ground_test::GroundStage {
  protected:
    static PassValues With(ContactFlags contact) {
        PassValues pass;
        pass.contact = contact;
        return pass;
    }
    static ContactFlags Skid() { return {.skid = true}; }
};

TEST_F(ContactResponseTest, HeightAboveGroundCountsTheOpenSeaAsHeightZero) {
    struct Case {
        float ground;  // YT[JL], quarter-feet
        float y;       // YY[0]
        float want;
    };
    // YT is negative above the sea and counted in quarter-feet, and YY is negative upward, so
    // ground -400 under YY -150 gives 150 - 100 = 50 ft. Any positive ground, even 40, counts as
    // sea level and leaves YHT at -YY.
    constexpr Case kCases[] = {{-400, -150, 50}, {300, -20, 20}, {40, -20, 20}, {0, 2, -2}};
    for (const Case& c : kCases) {
        JL = 4321;
        YT[JL] = c.ground;
        YY[0] = c.y;
        PassValues pass;
        ContactResponse(pass);
        EXPECT_FLOAT_EQ(YHT[0], c.want) << c.ground << " " << c.y;
    }
}

TEST_F(ContactResponseTest, BodyContactOrMoreThan40FtDownCrashesAndPausesInEveryFrameItHolds) {
    struct Case {
        const char* what;
        bool body;
        float y;
        Byte before, after;
    };
    // CRASH is incremented, not set, so 2 becomes 3, and PAUSE turns 1 only when CRASH moves;
    // exactly 40 ft down is still no crash.
    constexpr Case kCases[] = {
        {"40 ft down", false, 40, 0, 0},
        {"a little more", false, 40.01f, 0, 1},
        {"body contact", true, 0, 0, 1},
        {"still crashed after the crash banner", true, 0, 2, 3},
    };
    for (const Case& c : kCases) {
        CRASH = c.before;
        PAUSE = 0;
        YY[0] = c.y;
        PassValues pass = With({.body = c.body});
        ContactResponse(pass);
        EXPECT_EQ(CRASH, c.after) << c.what;
        EXPECT_EQ(PAUSE, c.after != c.before ? 1 : 0) << c.what;
    }
}

TEST_F(ContactResponseTest, TheSpringsPressInOnContactAndExtendWhenFree) {
    struct Case {
        const char* what;
        ContactFlags contact;
        float zoom;
        float yad, ybd;  // YBd starts at 7
    };
    // Belly plus tail wheel gives YA the belly's -30 and leaves YBd at its starting 7; the 0.1875
    // zoom scales only YA's rates, 20 to 25 and -30 to -37.5.
    const Case cases[] = {
        {"free", {}, 1, 20, 20},
        {"both wheels", {.frontWheel = true, .tailWheel = true}, 1, -20, -20},
        {"main wheel only", {.frontWheel = true}, 1, -20, 20},
        {"belly and tail wheel: the tail keeps its rate",
         {.skid = true, .tailWheel = true},
         1,
         -30,
         7},
        {"main wheel in the sea counts for nothing", {.frontWheelInWater = true}, 1, 20, 20},
        // At the widest zoom the main gear's rates are a quarter stronger.
        {"widest zoom, free", {}, 0.1875f, 25, 20},
        {"widest zoom, main wheel", {.frontWheel = true}, 0.1875f, -25, 20},
        {"widest zoom, belly", Skid(), 0.1875f, -37.5f, 7},
    };
    for (const Case& c : cases) {
        Screen(1280, 800, c.zoom);
        // Starting half a unit down keeps one step clear of the 0.127 stop shown in the next test,
        // so each spring moves by exactly its rate times dT.
        YA = YB = -0.5f;
        YBd = 7;
        PassValues pass = With(c.contact);
        ContactResponse(pass);
        EXPECT_FLOAT_EQ(YAd, c.yad) << c.what;
        EXPECT_FLOAT_EQ(YBd, c.ybd) << c.what;
        EXPECT_FLOAT_EQ(YA, -0.5f + c.yad * dT) << c.what;
        EXPECT_FLOAT_EQ(YB, -0.5f + c.ybd * dT) << c.what;
    }
}

TEST_F(ContactResponseTest, FreeSpringsStopAtTheirTopAndPressedOnesHaveNoFloor) {
    PassValues free;
    // A hundred free passes run each spring up into its stop at 0.127; the pressed passes then
    // take them down at 20 per second with nothing to stop them.
    for (int i = 0; i < 100; ++i) ContactResponse(free);
    EXPECT_FLOAT_EQ(YA, 0.127f);
    EXPECT_FLOAT_EQ(YB, 0.127f);
    PassValues pressed = With({.frontWheel = true, .tailWheel = true});
    for (int i = 0; i < 100; ++i) ContactResponse(pressed);
    EXPECT_NEAR(YA, 0.127f - 100 * 20 * dT, 1e-4);
    EXPECT_NEAR(YB, 0.127f - 100 * 20 * dT, 1e-4);
}

TEST_F(ContactResponseTest, TheHookCatchesTheFirstCableInReachAndTheCablePullsUntilTheHookIsBack) {
    // Cables 16 px apart at zoom 1: the hook reaches 16 px either way.
    XC = {0, 60, 110, 120, 400};
    struct Case {
        const char* what;
        bool hook;
        Byte lever, held;
        float hookX;
        Byte wantCable;
        float wantForce;
    };
    // FC is 10 per pixel the hook has run past its cable plus 120 per ft/s of XXd, so 115 against
    // cable 2 at 110 gives 50 + 3600. A hook behind its held cable lets go, and TAILH 0 keeps the
    // catch but not the pull.
    constexpr Case kCases[] = {
        {"cables 2 and 3 in reach", true, 1, 0, 115, 2, 10 * 5 + 120 * 30},
        {"a held cable stays held", true, 1, 3, 125, 3, 10 * 5 + 120 * 30},
        {"caught with the lever up: no pull", true, 0, 0, 115, 2, 0},
        {"no cable in reach", true, 1, 0, 300, 0, 0},
        {"the hook right on its cable", false, 1, 2, 110, 2, 120 * 30},
        {"the hook back behind its cable", false, 1, 2, 109.5f, 0, 0},
    };
    for (const Case& c : kCases) {
        XH = c.hookX;
        TAILH = c.lever;
        CABLE = c.held;
        XXd[0] = 30;
        RH = -30;
        PassValues pass = With({.hook = c.hook});
        ContactResponse(pass);
        EXPECT_EQ(CABLE, c.wantCable) << c.what;
        EXPECT_FLOAT_EQ(FC, c.wantForce) << c.what;
    }
}

TEST_F(ContactResponseTest, TheDeckPushesTheHookUpAndTheCableBendsItDown) {
    XC = {0, 100, 200, 300, 400};
    XH = 104;
    TAILH = 1;
    XXd[0] = 10;
    RH = -30;
    PassValues pass = With({.hook = true});
    ContactResponse(pass);
    // The deck first lifts RH at 80 per second, then the cable adds 0.01 of FC per second, and RH
    // may not end above 0.
    const float pushed = -30 + 80 * dT;
    const float force = 10 * 4 + 120 * 10;
    EXPECT_FLOAT_EQ(FC, force);
    EXPECT_NEAR(RH, std::min(0.0f, pushed + 0.01f * force * dT), 1e-5);
}

TEST_F(ContactResponseTest, TheCatapultHoldsTheAircraftUntilFullThrottleThenLaunchesIt) {
    CATPUL = 1;
    MPG0 = 1200;
    XX[0] = 85062;
    XXd[0] = 0.5f;
    struct Case {
        float throttle;
        float force;
    };
    // Below 98 the catapult holds the aircraft back with a force that rises 200 per ft/s of XXd;
    // from 98 on FC is -2 times MPG0, the same at full throttle.
    constexpr Case kCases[] = {{97.9f, 1000 * 2 + 200 * 0.5f}, {98, -2400}, {100, -2400}};
    for (const Case& c : kCases) {
        THROT[0] = c.throttle;
        // A held cable's pull gives way to the catapult.
        CABLE = 1;
        TAILH = 1;
        XC[1] = 0;
        XH = 50;
        PassValues pass;
        ContactResponse(pass);
        EXPECT_FLOAT_EQ(FC, c.force) << c.throttle;
    }
}

TEST_F(ContactResponseTest, TheSeaActsOnlyOverTheOceanAndNotOnAWreck) {
    XXd[0] = 40;
    struct Case {
        const char* what;
        Byte ocean;
        bool body;
        float y;
        float force, density;
        Byte spray;
    };
    // RHOH[0] starts at 0.5 to show whether the sea step ran: over the ocean it becomes 0.0011885,
    // while over land or in a wreck crashed this frame it stays 0.5 and no spray is set.
    constexpr Case kCases[] = {
        {"in the sea", 1, false, 0, 0, 0.0011885f, 0},
        {"body in the sea at the sea's edge over land", 0, true, 0, 0, 0.5f, 0},
        // Crashed in step 5 (more than 40 ft down): no water this frame.
        {"a wreck deep in the sea", 1, true, 41, 0, 0.5f, 0},
    };
    for (const Case& c : kCases) {
        OCEAN = c.ocean;
        CRASH = 0;
        SPLASH = 0;
        RHOH[0] = 0.5f;
        YY[0] = c.y;
        PassValues pass = With({.bodyInWater = c.body});
        ContactResponse(pass);
        EXPECT_FLOAT_EQ(FC, c.force) << c.what;
        EXPECT_FLOAT_EQ(RHOH[0], c.density) << c.what;
        EXPECT_EQ(SPLASH, c.spray) << c.what;
    }
}

TEST_F(ContactResponseTest, TheHorizonEasesTowardTheLowerStripEndOverLandAndJumpsFarChanges) {
    YT.fill(300);
    YT[100] = -800;
    YT[140] = -600;
    YT[150] = 20;  // below sea level: the target stays at sea level
    struct Case {
        const char* what;
        Byte ocean;
        int jl, lowest, highest;
        float before, want;
    };
    // Each pass moves YOGS 2 * 0.02 of the gap toward its target, so -500 toward -600 gives -504;
    // a gap over 500, as from -99, is jumped in one pass.
    const auto eased = [](float from, float target) { return from + (target - from) * 2 * 0.02f; };
    // The target is the larger YT of the two end columns, capped at 0, so -800 and -600 give -600.
    // Over the ocean, or with JL at 5190 but not at 5189 or 15885, it is 0.
    const Case cases[] = {
        {"over hills: the lower end", 0, 120, 100, 140, -500, eased(-500, -600)},
        {"exactly 500 away is eased", 0, 120, 100, 140, -100, eased(-100, -600)},
        {"more than 500 away is jumped to", 0, 120, 100, 140, -99, -600},
        {"an end over the open sea", 0, 120, 100, 3000, -200, eased(-200, 0)},
        {"an end below sea level", 0, 120, 100, 150, -200, eased(-200, 0)},
        {"over the ocean", 1, 120, 100, 140, -200, eased(-200, 0)},
        {"over the shore columns", 0, 5190, 100, 140, -200, eased(-200, 0)},
        {"past them", 0, 15885, 100, 140, -500, eased(-500, -600)},
        {"before them", 0, 5189, 100, 140, -500, eased(-500, -600)},
    };
    Screen(1280, 800, 0.5f);
    for (const Case& c : cases) {
        OCEAN = c.ocean;
        JL = c.jl;
        YOGS = c.before;
        PassValues pass;
        pass.lowestStripColumn = c.lowest;
        pass.highestStripColumn = c.highest;
        ContactResponse(pass);
        EXPECT_FLOAT_EQ(YOGS, c.want) << c.what;
        EXPECT_FLOAT_EQ(YOG, 0.5f * 0.98f * c.want) << c.what;
    }
}

TEST_F(ContactResponseTest, TheEffectsAfterItDrawUnrotated) {
    // A 33 degree rotation set before the stage is cleared, while the 2 by 3 scale survives.
    SetTransform(33, 2, 3);
    PassValues pass;
    ContactResponse(pass);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(GetRotation(), 0);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 3);
}

}  // namespace

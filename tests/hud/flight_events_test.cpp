/*
 * Table-driven tests of the scoring checks run by FlightEvents and GearBumps: take-offs, landings,
 * loops, stalls, speed stress, fuel use and bumps. Each check writes ScoreMSG, and later checks in
 * a frame write over earlier ones. Repeats are held off in one of two ways. Some events use a
 * stamp compared with Count (CntST, CntSP, CntFU, CntBU). Others change their own trigger: the
 * standing flag STOPT, the rough-ground mark DIRT or the loop angle RRA. Each case reruns the
 * fixture's SetUp before arranging its state.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "hud/scoring_fixture.h"
#include "hud/scoring_stages.h"

namespace {

class ScoredEvents : public ScoringState {};

// Every event the scoring step raises by itself: the state that triggers it,
// its message and points, and the cool-down stamp that keeps it from coming
// again at once (none where the event changes the state that raised it).
struct Event {
    const char* name;
    // Sets the triggering fields on top of the fixture's state.
    void (*arrange)();
    // The stage that checks it, FlightEvents or GearBumps.
    void (*stage)();
    const char* message;
    int points;
    // Null for events that change their own trigger; otherwise the stamp must lie more than
    // coolDown frames before Count.
    std::int32_t* stamp;
    int coolDown;
};

// Over land a take-off needs more than 75 ft, and over the sea more than 150, with OPTS 1 scoring
// a runway and 2 a carrier. A landing needs height 0, |XXd| under 4 and more than 10 on the wheels
// while STOPT is clear.
const Event kEvents[] = {
    {"take-off from the runway", [] { STOPT = 1, YHT[0] = 76; }, FlightEvents, "RUNWAY TAKEOFF +30",
     30, nullptr, 0},
    {"take-off from rough ground", [] { STOPT = 1, YHT[0] = 76, DIRT = 1; }, FlightEvents,
     "ROUGH TAKEOFF +20", 20, nullptr, 0},
    {"take-off from the atoll", [] { STOPT = 1, YHT[0] = 151, OCEAN = 1, OPTS = 1; }, FlightEvents,
     "RUNWAY TAKEOFF +30", 30, nullptr, 0},
    {"take-off from the carrier", [] { STOPT = 1, YHT[0] = 151, OCEAN = 1, OPTS = 2; },
     FlightEvents, "CARRIER TAKEOFF +40", 40, nullptr, 0},
    {"landing on the runway", [] { YHT[0] = 0, XXd[0] = 3.9f, FM = 11; }, FlightEvents,
     "RUNWAY LANDING +40", 40, nullptr, 0},
    {"landing on rough ground", [] { YHT[0] = 0, XXd[0] = 0, FM = 900, DIRT = 1; }, FlightEvents,
     "ROUGH LANDING +30", 30, nullptr, 0},
    {"landing on the carrier", [] { YHT[0] = 0, XXd[0] = -1, FM = 900, OCEAN = 1, OPTS = 3; },
     FlightEvents, "CARRIER LANDING +60", 60, nullptr, 0},
    {"forward loop", [] { RRA = -300.5f; }, FlightEvents, "FORWARD LOOP +30", 30, nullptr, 0},
    {"reverse loop", [] { RRA = 301; }, FlightEvents, "REVERSE LOOP +40", 40, nullptr, 0},
    {"high stall", [] { STALL[0] = 1, YHT[0] = 1001; }, FlightEvents, "HIGH STALL -10", -10, &CntST,
     1200},
    {"low stall", [] { STALL[0] = 1, YHT[0] = 1000; }, FlightEvents, "LOW STALL -30", -30, &CntST,
     1200},
    {"flutter speed", [] { XAd[0] = 591; }, FlightEvents, "FLUTTER SPEED -50", -50, &CntSP, 800},
    {"flaps at 300 knots", [] { XAd[0] = 508, FLAPS = 20; }, FlightEvents, "FLAP STRESS -30", -30,
     &CntSP, 800},
    {"gear at 300 knots", [] { XAd[0] = 508, GEARS = 1; }, FlightEvents, "GEAR STRESS -20", -20,
     &CntSP, 800},
    {"flaps at 200 knots", [] { XAd[0] = 339, FLAPS = 20; }, FlightEvents, "FLAP STRESS -15", -15,
     &CntSP, 800},
    {"gear at 200 knots", [] { XAd[0] = 339, GEARS = 1; }, FlightEvents, "GEAR STRESS -10", -10,
     &CntSP, 800},
    {"fuel saving", [] { THROT[0] = 51; }, FlightEvents, "FUEL SAVING +10", 10, &CntFU, 5000},
    {"fuel guzzling", [] { THROT[0] = 93; }, FlightEvents, "FUEL GUZZLING -10", -10, &CntFU, 3000},
    {"hard bump", [] { FM = FMA = 30000, FMmax = 35001; }, GearBumps, "HARD BUMP -20", -20, &CntBU,
     500},
    {"soft bump", [] { FM = FMA = 20000, FMmax = 25001; }, GearBumps, "SOFT BUMP -10", -10, &CntBU,
     500},
    {"gear broken", [] { FM = FMA = 30000, FMmax = 45001, GEARS = 1; }, GearBumps, "GEAR GONE -30",
     -30, &CntBU, 500},
};

TEST_F(ScoredEvents, EachEventScoresItsMessageOnceAfterItsCoolDown) {
    for (const Event& e : kEvents) {
        SCOPED_TRACE(e.name);
        SetUp();
        e.arrange();
        if (e.stamp != nullptr) {
            *e.stamp = Count - e.coolDown;
            // At exactly coolDown frames the event is still held off.
            e.stage();
            EXPECT_EQ(ScoreMSG, "") << "the cool-down has not run out";
            // Rebuilt before the second try, since a held-off call may already have restarted the
            // stamp.
            SetUp();
            e.arrange();
            *e.stamp = Count - e.coolDown - 1;
        }
        e.stage();
        EXPECT_EQ(ScoreMSG, e.message);
        // The points carried by the message match the table.
        EXPECT_EQ(MessagePoints(ScoreMSG), e.points);
        if (e.stamp != nullptr) {
            EXPECT_EQ(*e.stamp, Count);
        }

        ScoreMSG.clear();
        // The second call in the same frame finds either the fresh stamp or the changed trigger.
        e.stage();
        EXPECT_EQ(ScoreMSG, "") << "not again at once";
    }
}

// Where an event just fails or just holds, and which message stands when
// several checks fire in one frame.
TEST_F(ScoredEvents, BoundariesAndTheLastCheckToFire) {
    struct Case {
        const char* name;
        void (*arrange)();
        const char* message;
    };
    // The cases cover ground speed, XAd − XWd over 20 (50 − 30 fails, 50 − 29 passes), and the
    // loop limit of 300 either way. They also cover fuel saving, which needs throttle above 3 and
    // below 52 above 100 ft. Finally they cover the order of overwrites: loop, stall, speed
    // stress, then fuel, with take-off also before fuel and gear stress over flap stress.
    const Case kCases[] = {
        {"75 ft is not past the take-off height", [] { STOPT = 1, YHT[0] = 75; }, ""},
        {"over the sea 150 ft is not", [] { STOPT = 1, YHT[0] = 150, OCEAN = 1; }, ""},
        {"ground speed of 20 ft/s is hanging, not a take-off",
         [] { STOPT = 1, YHT[0] = 200, XAd[0] = 50, XWd = 30; }, ""},
        {"ground speed of 21 ft/s against the wind takes off",
         [] { STOPT = 1, YHT[0] = 200, XAd[0] = 50, XWd = 29; }, "RUNWAY TAKEOFF +30"},
        {"rolling at 4 ft/s has not landed", [] { YHT[0] = 0, XXd[0] = 4, FM = 900; }, ""},
        {"rolling back slowly has", [] { YHT[0] = 0, XXd[0] = -3.9f, FM = 900; },
         "RUNWAY LANDING +40"},
        {"10 lb on the wheels is not standing", [] { YHT[0] = 0, XXd[0] = 0, FM = 10; }, ""},
        {"no landing before the first take-off",
         [] { STOPT = 1, YHT[0] = 0, XXd[0] = 0, FM = 900; }, ""},
        {"-300 degrees is no loop", [] { RRA = -300; }, ""},
        {"+300 degrees is no loop either", [] { RRA = 300; }, ""},
        {"+300.5 degrees is a reverse loop", [] { RRA = 300.5f; }, "REVERSE LOOP +40"},
        {"a stall at 10 ft scores nothing", [] { STALL[0] = 1, YHT[0] = 10, CntST = Count - 1201; },
         ""},
        {"flutter speed whatever flaps and gear",
         [] { XAd[0] = 600, FLAPS = 30, GEARS = 1, CntSP = Count - 801; }, "FLUTTER SPEED -50"},
        {"gear stress wins over flap stress",
         [] { XAd[0] = 550, FLAPS = 30, GEARS = 1, CntSP = Count - 801; }, "GEAR STRESS -20"},
        {"flaps at 10 degrees are not stressed",
         [] { XAd[0] = 400, FLAPS = 10, CntSP = Count - 801; }, ""},
        {"throttle 52 saves nothing", [] { THROT[0] = 52, CntFU = Count - 6000; }, ""},
        {"throttle 92 guzzles nothing", [] { THROT[0] = 92, CntFU = Count - 6000; }, ""},
        {"throttle 3 is an engine off", [] { THROT[0] = 3, CntFU = Count - 6000; }, ""},
        {"throttle 3.5 saves", [] { THROT[0] = 3.5f, CntFU = Count - 6000; }, "FUEL SAVING +10"},
        {"no fuel message at 100 ft or lower",
         [] { THROT[0] = 50, YHT[0] = 100, CntFU = Count - 6000; }, ""},
        {"a stall over a loop", [] { RRA = -400, STALL[0] = 1, CntST = Count - 1201; },
         "LOW STALL -30"},
        {"speed stress over a stall",
         [] { STALL[0] = 1, CntST = Count - 1201, XAd[0] = 591, CntSP = Count - 801; },
         "FLUTTER SPEED -50"},
        {"fuel over speed stress",
         [] { XAd[0] = 591, CntSP = Count - 801, THROT[0] = 50, CntFU = Count - 5001; },
         "FUEL SAVING +10"},
        {"fuel over a take-off",
         [] { STOPT = 1, YHT[0] = 200, THROT[0] = 50, CntFU = Count - 5001; }, "FUEL SAVING +10"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        FlightEvents();
        EXPECT_EQ(ScoreMSG, c.message);
    }
}

TEST_F(ScoredEvents, StandingFlagFollowsTakeOffsLiftOffsAndLandings) {
    // Hanging in a headwind past the take-off height: flying, unscored.
    STOPT = 1;
    // Past the take-off height with only 10 ft/s of ground speed, the plane is flying but
    // unscored, and STOPT still clears.
    YHT[0] = 200;
    XAd[0] = 50;
    XWd = 40;
    FlightEvents();
    EXPECT_EQ(STOPT, 0);
    EXPECT_EQ(ScoreMSG, "");

    // So the stop that follows is a landing.
    YHT[0] = 0;
    // With STOPT cleared, stopping on the runway counts as a landing and sets STOPT again.
    XXd[0] = 0;
    FM = 900;
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "RUNWAY LANDING +40");
    EXPECT_EQ(STOPT, 1);
}

TEST_F(ScoredEvents, RoughGroundIsForgottenOnlyAbove100Feet) {
    // Over the sea an event frame between 100 and 150 ft forgets the rough
    // ground of the take-off run before the take-off counts.
    STOPT = 1;
    DIRT = 1;
    OCEAN = 1;
    OPTS = 2;
    // At 120 ft over the sea the take-off has not counted yet, but above 100 ft DIRT is cleared,
    // so it scores as a carrier take-off.
    YHT[0] = 120;
    FlightEvents();
    EXPECT_EQ(DIRT, 0);
    EXPECT_EQ(ScoreMSG, "");
    YHT[0] = 151;
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "CARRIER TAKEOFF +40");

    // A hill touched low on the approach makes the runway landing rough, and
    // the landing clears the mark.
    SetUp();
    DIRT = 1;
    // Below 100 ft DIRT survives the event frame, and the landing is rough.
    YHT[0] = 90;
    FlightEvents();
    EXPECT_EQ(DIRT, 1);
    YHT[0] = 0;
    XXd[0] = 0;
    FM = 900;
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "ROUGH LANDING +30");
    EXPECT_EQ(DIRT, 0);
}

TEST_F(ScoredEvents, ATakeOffLeavesTheRoughGroundBehind) {
    // A take-off run over rough ground, climbing out to 76 ft and no higher:
    // the take-off is rough, the circuit stays low, and the landing back on
    // the runway is a runway landing all the same.
    STOPT = 1;
    DIRT = 1;
    // 76 ft is just past the land take-off height; scoring the take-off clears DIRT, so the
    // landing scores as a runway landing.
    YHT[0] = 76;
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "ROUGH TAKEOFF +20");
    EXPECT_EQ(DIRT, 0);

    ScoreMSG.clear();
    YHT[0] = 0;
    XXd[0] = 0;
    FM = 900;
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "RUNWAY LANDING +40");
}

TEST_F(ScoredEvents, LoopsTakeOneTurnPerEventFrame) {
    RRA = -300.5f;
    FlightEvents();
    // −300.5 takes one turn, +360, leaving 59.5.
    EXPECT_FLOAT_EQ(RRA, 59.5f);

    // Two loops flown while the slot was busy come one per event frame.
    RRA = 700;
    // 700 is two loops: each event frame takes 360 off, leaving 340, then −20.
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "REVERSE LOOP +40");
    EXPECT_FLOAT_EQ(RRA, 340);
    ScoreMSG.clear();
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "REVERSE LOOP +40");
    EXPECT_FLOAT_EQ(RRA, -20);

    // A loop overwritten by a stall is lost, turn and all.
    RRA = -400;
    // The stall's message replaces the loop's, yet the turn is still taken: −400 becomes −40.
    STALL[0] = 1;
    CntST = Count - 1201;
    FlightEvents();
    EXPECT_EQ(ScoreMSG, "LOW STALL -30");
    EXPECT_FLOAT_EQ(RRA, -40);
}

TEST_F(ScoredEvents, CoolDownsRestartEvenWithoutAMessage) {
    struct Case {
        const char* name;
        void (*arrange)();
        std::int32_t* stamp;
        bool restarted;
    };
    // A stall at 5 ft and flaps at 10 still restart their stamps without scoring, while at 320 the
    // speed stamp stays. The fuel stamp restarts at 100 ft but not at 101 with the fixture's
    // throttle.
    const Case kCases[] = {
        {"a stall near the ground", [] { STALL[0] = 1, YHT[0] = 5, CntST = Count - 1201; }, &CntST,
         true},
        {"200 knots, flaps at 10, gear up", [] { XAd[0] = 400, FLAPS = 10, CntSP = Count - 801; },
         &CntSP, true},
        {"just above 300 ft/s", [] { XAd[0] = 320, CntSP = Count - 801; }, &CntSP, false},
        {"an event frame at 100 ft", [] { YHT[0] = 100, CntFU = Count - 801; }, &CntFU, true},
        {"an event frame at 101 ft", [] { YHT[0] = 101, CntFU = Count - 801; }, &CntFU, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        const std::int32_t before = *c.stamp;
        FlightEvents();
        EXPECT_EQ(ScoreMSG, "");
        EXPECT_EQ(*c.stamp, c.restarted ? Count : before);
    }
}

}  // namespace

/*
 * Tests the gear-bump scoring and the random damage roll on the scoring fixture. GearBumps smooths
 * the main-gear force into FMA by a quarter of the gap each frame. While the 500-frame gate after
 * CntBU is open, it keeps the peak in FMmax. It scores that peak once the load has fallen more
 * than 200 below it. DamageStage rolls one failure from 1 to 9 on the first phase-2 frame (Cont6 =
 * 2) once HITS reaches 11, and ContD then counts phase-2 frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>

#include "hud/scoring_fixture.h"
#include "hud/scoring_stages.h"
#include "platform/random.h"

namespace {

class GearAndDamage : public ScoringState {
  protected:
    // Gated frames of the bump stage with the main-gear force of each.
    void Loads(std::initializer_list<float> forces) {
        // Each force is one frame of the stage.
        for (float force : forces) {
            FM = force;
            GearBumps();
        }
    }
};

TEST_F(GearAndDamage, PeakIsScoredByItsHeightOnceItHasPassed) {
    // One frame of a spike from rest: the smoothed load takes a quarter of
    // it, and the frame after the spike has passed it.
    struct Case {
        float spike;
        Byte gearLever;
        const char* message;
    };
    // Peaks of 25000 score nothing, 35000 a soft bump and 45000 a hard bump, and 45001 breaks the
    // gear only while the lever is down.
    constexpr Case kCases[] = {
        {100000, 1, ""},               // peak 25000
        {140000, 1, "SOFT BUMP -10"},  // 35000
        {180000, 1, "HARD BUMP -20"},  // 45000: the gear holds
        {180004, 1, "GEAR GONE -30"},  // 45001
        {180004, 0, "HARD BUMP -20"},  // the gear is up, nothing to break
        {400000, 0, "HARD BUMP -20"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.spike);
        // SetUp runs again so each case starts from the fixture's state, not the last case's.
        SetUp();
        // Puts the last bump 501 frames back, so the gate is open.
        CntBU = Count - 501;
        GEARS = c.gearLever;
        Loads({c.spike});
        EXPECT_EQ(FMA, c.spike / 4);
        EXPECT_EQ(ScoreMSG, "") << "not while the load is at its peak";
        // A zero frame drops the smoothed load by a quarter, 6250 below a 25000 peak, far past the
        // 200 margin.
        Loads({0});
        EXPECT_EQ(ScoreMSG, c.message);
        const bool broken = std::string(c.message) == "GEAR GONE -30";
        EXPECT_EQ(NOGEAR, broken ? 1 : 0);
        EXPECT_EQ(ContD, broken ? 1 : 0);
        EXPECT_EQ(GEARS, broken ? 0 : c.gearLever);
        // A scored peak re-arms the watch; one too light to score stays.
        EXPECT_EQ(FMmax, ScoreMSG.empty() ? c.spike / 4 : 0);
        EXPECT_EQ(CntBU, ScoreMSG.empty() ? Count - 501 : Count);
    }
}

TEST_F(GearAndDamage, LoadHeldAtItsPeakScoresNothingUntilItFallsMoreThan200Pounds) {
    CntBU = Count - 501;
    FMA = 30000;
    Loads({30000, 30000, 30000});
    Loads({29200});  // 29800: 200 below the peak
    EXPECT_EQ(FMA, 29800);
    EXPECT_EQ(ScoreMSG, "");
    // 29800 → 29600: now 400 under the 30000 peak, which scores as soft.
    Loads({29800, 29000});  // 29600
    EXPECT_EQ(ScoreMSG, "SOFT BUMP -10");
}

TEST_F(GearAndDamage, NoBumpIsWatchedWithin500FramesOfTheLast) {
    CntBU = Count - 501;
    Loads({160000, 0});
    EXPECT_EQ(ScoreMSG, "HARD BUMP -20");

    // A second hard landing 500 frames later.
    ScoreMSG.clear();
    // Exactly 500 frames after the scored bump the gate is still shut, so the peak is not even
    // kept.
    Count += 500;
    Loads({160000, 0});
    EXPECT_EQ(ScoreMSG, "");
    EXPECT_EQ(FMmax, 0) << "not even watched";
    // One frame later the peak counts again.
    Count += 1;
    Loads({160000, 0});
    EXPECT_EQ(ScoreMSG, "HARD BUMP -20");
}

// A peak too light to score, passing in a frame that already carries another message, leaves that
// message and still clears the watch.
TEST_F(GearAndDamage, ALightPeakPassingInAFrameWithAFlightEventReArmsTheWatch) {
    CntBU = Count - 501;
    Loads({100000});
    ScoreMSG = "RUNWAY LANDING +40";
    Loads({0});
    EXPECT_EQ(ScoreMSG, "RUNWAY LANDING +40");
    EXPECT_EQ(FMmax, 0);
    EXPECT_EQ(CntBU, Count);
}

// A seed whose first draw from 1 to 9 is `roll`.
int SeedFor(int roll) {
    // Tries seeds from 1 upward, reseeding for each try. The generator is left past its first
    // draw, so callers reseed with the result.
    for (int seed = 1;; ++seed) {
        SeedRnd(seed);
        if (Rand(1, 9) == roll) return seed;
    }
}

TEST_F(GearAndDamage, TheRollTakesOnePartOrNone) {
    struct Outcome {
        Byte* flag;
        const char* message;
    };
    // Rolls 1 and 6 both stop the engine; 7 to 9 set only NODAMG, with no message, which still
    // rules out later rolls.
    const std::map<int, Outcome> kRolls = {
        {1, {&NOENGN, "ENGINE OUT -20"}},
        {2, {&NOPROP, "PROP GONE -20"}},
        {3, {&NOGEAR, "GEAR GONE -30"}},
        {4, {&NOFLAP, "FLAPS GONE -20"}},
        {5, {&NOELEV, "ELEV STUCK -20"}},
        {6, {&NOENGN, "ENGINE OUT -20"}},
        {7, {&NODAMG, ""}},
        {8, {&NODAMG, ""}},
        {9, {&NODAMG, ""}},
    };
    const std::array<Byte*, 6> flags = {&NOENGN, &NOPROP, &NOGEAR, &NOFLAP, &NOELEV, &NODAMG};
    for (const auto& [roll, outcome] : kRolls) {
        SCOPED_TRACE(roll);
        SetUp();
        GEARS = 1;
        FLAPS = 20;
        HITS[0] = 11;
        ContD = 3;
        Cont6 = 2;
        SeedRnd(SeedFor(roll));
        DamageStage();
        for (Byte* flag : flags) EXPECT_EQ(*flag, flag == outcome.flag ? 1 : 0);
        EXPECT_EQ(ScoreMSG, outcome.message);
        EXPECT_EQ(ContD, 1) << "counts from the roll";
        // A lost part leaves its lever as it was: GEARS stays 1 though NOGEAR is set.
        EXPECT_EQ(GEARS, 1) << "the lever stays where it was";
        EXPECT_EQ(FLAPS, 20);

        // The outcome rules out a second roll, whatever the hits.
        ScoreMSG.clear();
        HITS[0] = 12;
        // Forty passes through phases 0 to 6 hold forty phase-2 frames, taking ContD from 1 to 41.
        for (int frame = 0; frame < 7 * 40; ++frame) {
            Cont6 = static_cast<Byte>(frame % 7);
            DamageStage();
        }
        for (Byte* flag : flags) EXPECT_EQ(*flag, flag == outcome.flag ? 1 : 0);
        EXPECT_EQ(ScoreMSG, "");
        EXPECT_EQ(ContD, 41) << "one count per phase-2 frame";
    }
}

TEST_F(GearAndDamage, NoRollAfterACrashACollisionOrAPresetFailure) {
    struct Case {
        const char* name;
        void (*arrange)();
        Byte contD;  // after one phase-2 frame
    };
    // Ten hits leave ContD at 0. The other cases rule out the roll yet still count one phase-2
    // frame, except at 255, where the counter stays.
    const Case kCases[] = {
        {"ten hits", [] { HITS[0] = 10; }, 0},
        {"crashed", [] { HITS[0] = 11, CRASH = 1; }, 1},
        {"collided", [] { HITS[0] = 11, BUMP = 1; }, 1},
        {"landing without flaps", [] { NOFLAP = 1; }, 1},
        {"landing without wheels", [] { NOGEAR = 1; }, 1},
        {"engine-out glide", [] { NOENGN = 1, HITS[0] = 15; }, 1},
        {"damage counter at its cap", [] { NOENGN = 1, ContD = 255; }, 255},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        // Flags are copied before the stage so any change shows.
        const Byte flags[] = {NOENGN, NOPROP, NOGEAR, NOFLAP, NOELEV, NODAMG};
        SeedRnd(SeedFor(1));
        Cont6 = 2;
        DamageStage();
        EXPECT_EQ(ContD, c.contD);
        EXPECT_EQ(ScoreMSG, "");
        const Byte after[] = {NOENGN, NOPROP, NOGEAR, NOFLAP, NOELEV, NODAMG};
        EXPECT_TRUE(std::equal(std::begin(flags), std::end(flags), std::begin(after)));
    }
}

TEST_F(GearAndDamage, TheRollComesOnTheFirstPhaseTwoFrameAfterTheEleventhHit) {
    HITS[0] = 11;
    SeedRnd(SeedFor(4));
    // The six other phases neither roll nor count, though the seed set would roll 4 and take the
    // flaps.
    for (Byte phase : {3, 4, 5, 6, 0, 1}) {
        Cont6 = phase;
        DamageStage();
        EXPECT_EQ(NOFLAP, 0);
        EXPECT_EQ(ContD, 0);
    }
    Cont6 = 2;
    DamageStage();
    EXPECT_EQ(NOFLAP, 1);
}

}  // namespace

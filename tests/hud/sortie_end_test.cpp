/*
 * Tests the end-of-sortie rules that GameScore applies on scoring phase 3. They check when a
 * landing message completes the mission, when EndOfSortie counts a flight as ended in ContT, and
 * how that count opens the menu paused on its 17th frame and again each time it wraps back there.
 * Every case writes the globals that ScoringState shares and calls GameScore or EndOfSortie
 * directly. HeldKeys scripts a single Enter press so the test can see that the key state is
 * flushed when the menu opens.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "hud/scoring.h"
#include "hud/scoring_fixture.h"
#include "hud/scoring_stages.h"
#include "platform/input.h"
#include "platform/input_source.h"

namespace {

class SortieEnd : public ScoringState {
  protected:
    // Frames of the scoring step on phase 3, the only phase the end-of-sortie
    // test counts.
    void PhaseThreeFrames(int frames) {
        // Cont6 is set before every call, not once before the loop, so each frame runs on phase 3
        // whatever the previous call left in it.
        for (int i = 0; i < frames; ++i) {
            Cont6 = 3;
            GameScore();
        }
    }
};

// The case table shows the goals. A torpedo start (21 to 23) needs BATTL entry 1 or 2 at zero and
// at least two of DOWN[1..3] set. A balloon start (24 to 26) needs every BALON entry at zero, and
// 2 does not count as gone. Starts 13 and 27 never complete. Only a message containing LANDING
// completes the mission.
TEST_F(SortieEnd, MissionCompletesOnALandingMessageOnceItsGoalIsReached) {
    struct Case {
        const char* name;
        Byte start;
        std::array<Byte, 3> battleships;  // afloat, entries 1 and 2
        std::array<Byte, 4> down;
        std::array<Byte, 8> balloons;
        const char* message;
        bool completes;
    };
    constexpr std::array<Byte, 8> kGone{};
    constexpr Case kCases[] = {
        {"torpedo: a ship and two planes",
         21,
         {0, 0, 1},
         {0, 1, 0, 1},
         kGone,
         "RUNWAY LANDING +40",
         true},
        {"torpedo: both ships and all planes",
         23,
         {0, 0, 0},
         {0, 1, 1, 1},
         kGone,
         "CARRIER LANDING +60",
         true},
        {"torpedo: only one plane down",
         22,
         {0, 0, 0},
         {0, 0, 1, 0},
         kGone,
         "CARRIER LANDING +60",
         false},
        {"torpedo: no ship sunk", 21, {0, 1, 1}, {0, 1, 1, 1}, kGone, "RUNWAY LANDING +40", false},
        {"torpedo: a take-off is no landing",
         21,
         {0, 0, 0},
         {0, 1, 1, 1},
         kGone,
         "RUNWAY TAKEOFF +30",
         false},
        {"balloons: all gone", 24, {0, 1, 1}, {}, kGone, "ROUGH LANDING +30", true},
        {"balloons: one still flying",
         25,
         {0, 1, 1},
         {},
         {0, 0, 0, 1, 0, 0, 0, 0},
         "RUNWAY LANDING +40",
         false},
        {"balloons: one exploding",
         26,
         {0, 1, 1},
         {},
         {0, 0, 0, 0, 0, 0, 0, 2},
         "CARRIER LANDING +60",
         false},
        {"no mission", 13, {0, 0, 0}, {0, 1, 1, 1}, kGone, "CARRIER LANDING +60", false},
        {"no set-up of its own", 27, {0, 0, 0}, {0, 1, 1, 1}, kGone, "RUNWAY LANDING +40", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The globals outlive each case, so SetUp runs again to clear what the previous case set.
        SetUp();
        START = c.start;
        BATTL = c.battleships;
        DOWN = c.down;
        BALON = c.balloons;
        ScoreMSG = c.message;
        // A single call moves the pending message into ScoreTMP and, if the goal holds, puts the
        // completion message in its place and opens the menu without pausing.
        GameScore();
        EXPECT_EQ(ScoreTMP, c.message);
        EXPECT_EQ(ScoreMSG, c.completes ? "MISSION COMPLETE +120" : "");
        EXPECT_EQ(MENUS, c.completes ? 1 : 0) << "the menu opens at once";
        EXPECT_EQ(PAUSE, 0);
    }
}

// Calls are repeated until both messages drain, scoring 40 for the landing plus 120 for the
// mission, which is 160. Nothing latches the completion, so the next landing completes the mission
// again.
TEST_F(SortieEnd, EveryLandingWhileTheGoalStandsCompletesTheMissionAgain) {
    START = 24;
    BALON.fill(0);
    ScoreMSG = "RUNWAY LANDING +40";
    while (!ScoreMSG.empty() || !ScoreTMP.empty()) GameScore();
    EXPECT_EQ(SCORE, 160);
    ScoreMSG = "RUNWAY LANDING +40";
    GameScore();
    EXPECT_EQ(ScoreMSG, "MISSION COMPLETE +120");
}

// ContT becomes 1 only for an ended flight. A crash ends it below 3.4 ft/s of ground speed in
// either direction. An open menu blocks the shot-down case but not the crash case. A lost part
// ends it once stopped, except that a stuck elevator also ends it at the top of a climb, while
// NODAMG and a plain stop do not.
TEST_F(SortieEnd, AFlightHasEndedWhenDownBlownUpOrAtRestAfterHarm) {
    struct Case {
        const char* name;
        void (*arrange)();
        bool ended;
    };
    const Case kCases[] = {
        {"shot down, still flying", [] { DOWN[0] = 1; }, true},
        {"shot down with the menu open", [] { DOWN[0] = 1, MENUS = 1; }, false},
        {"balloon-bomb explosion", [] { START = 24, BOOMB = 1; }, true},
        {"battleship explosion in a torpedo mission", [] { START = 23, BOOMB = 1; }, false},
        {"crashed, sliding at 3.4 ft/s", [] { CRASH = 2, XXd[0] = 3.4f; }, false},
        {"crashed, sliding at 3.3 ft/s", [] { CRASH = 2, XXd[0] = 3.3f; }, true},
        {"crashed, sliding back at 3.3 ft/s", [] { CRASH = 2, XXd[0] = -3.3f; }, true},
        {"crashed with the menu open", [] { CRASH = 2, XXd[0] = 0, MENUS = 1; }, true},
        {"scraping to a stop", [] { SCRAPE = 20, XXd[0] = 1; }, true},
        {"engine out, stopped", [] { NOENGN = 1, XXd[0] = 0; }, true},
        {"propeller gone, stopped", [] { NOPROP = 1, XXd[0] = 0; }, true},
        {"wheels gone, slid to a stop", [] { NOGEAR = 1, XXd[0] = 2; }, true},
        {"flaps gone, stopped", [] { NOFLAP = 1, XXd[0] = 0; }, true},
        {"elevator stuck, stopped", [] { NOELEV = 1, XXd[0] = 0; }, true},
        {"elevator stuck, at the top of a climb", [] { NOELEV = 1, XXd[0] = 1, YHT[0] = 3000; },
         true},
        {"empty damage roll, stopped", [] { NODAMG = 1, XXd[0] = 0; }, false},
        {"an ordinary stop on the runway", [] { XXd[0] = 0, YHT[0] = 0, FM = 900; }, false},
        {"engine out, still gliding", [] { NOENGN = 1; }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        // Only phase 3 counts, so the phase is forced after arrange has run.
        Cont6 = 3;
        EndOfSortie();
        EXPECT_EQ(ContT, c.ended ? 1 : 0);
    }
}

// Keys scripted into the polled input.
class HeldKeys final : public InputSource {
  public:
    // Reports Enter once, on the first pump only, so the key is seen as hit until something
    // flushes it.
    void Pump(InputState& state) override {
        if (pressed_) return;
        state.KeyPressed(Key::Enter, false);
        pressed_ = true;
    }
    void MovePointer(int, int) override {}

  private:
    bool pressed_ = false;
};

TEST_F(SortieEnd, MenuOpensPausedOnThe17thCountedFrameAndAgain256Later) {
    // The scripted source is installed and polled before any frame, so Enter is already hit when
    // the menu opens.
    SetInputSource(std::make_unique<HeldKeys>());
    ClearInput();
    PollInput();
    // Shot down, still flying, the key list shown.
    DOWN[0] = 1;
    CNTRL = 1;

    PhaseThreeFrames(16);
    EXPECT_EQ(MENUS, 0);
    EXPECT_EQ(ContT, 16);
    // Frames of other phases count nothing.
    for (Byte phase : {0, 1, 2, 4, 5, 6}) {
        Cont6 = phase;
        GameScore();
    }
    EXPECT_EQ(ContT, 16);
    PhaseThreeFrames(1);
    EXPECT_EQ(MENUS, 1);
    EXPECT_EQ(PAUSE, 1);
    EXPECT_EQ(CNTRL, 0);
    EXPECT_EQ(KeyHit(Key::Enter), 0) << "the keys are flushed";
    // ContT keeps its value after the menu opens rather than resetting.
    EXPECT_EQ(ContT, 17);

    // The player closes the menu and is still down: the count runs on and
    // wraps, and the menu comes back at 16.
    MENUS = 0;
    // ContT wraps at 256: 17 plus 255 frames gives 272, which is 16, one short of reopening.
    PhaseThreeFrames(255);
    EXPECT_EQ(MENUS, 0);
    EXPECT_EQ(ContT, 16);
    PhaseThreeFrames(1);
    EXPECT_EQ(MENUS, 1);
    // The input source is removed so later tests do not poll the scripted keys.
    SetInputSource(nullptr);
}

// While a score message is still showing or the menu is open, frames are not counted and the count
// is not reset. After that, 6 frames bring ContT from 10 to 16, and the next frame opens the menu.
TEST_F(SortieEnd, CountingWaitsForAnIdleTickerAndResumesWhereItStopped) {
    DOWN[0] = 1;
    PhaseThreeFrames(10);
    EXPECT_EQ(ContT, 10);

    // The shot-down message is shown: nothing is counted meanwhile.
    ScoreMSG = "SHOT DOWN -80";
    PhaseThreeFrames(226);
    EXPECT_EQ(SCORE, -80);
    EXPECT_EQ(ContT, 10);

    // The state lapses (the menu was opened by hand) and returns.
    MENUS = 1;
    PhaseThreeFrames(3);
    EXPECT_EQ(ContT, 10);
    MENUS = 0;
    PhaseThreeFrames(6);
    EXPECT_EQ(ContT, 16);
    EXPECT_EQ(MENUS, 0);
    PhaseThreeFrames(1);
    EXPECT_EQ(MENUS, 1);
}

}  // namespace

/*
 * Tests the command keys that Controls handles, each polled on one frame phase chosen through
 * Cont6. A polled press is used up even when a condition refuses it, and most keys that act set
 * the repeat delay NOKEY to 2. The groups cover the lever keys, wind, score display, pause,
 * options menu, key list, zoom, turbo with its budget and lamp blink, gun, torpedo release windows
 * and elevator centring. Table tests call SetUp inside their loops, because the fixture state is
 * shared globals that every row must reset. Frames(from, to) runs the phases on to 6 and wraps to
 * 0, so Frames(n + 1, n) is one whole cycle back to phase n.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

#include "controls_fixture.h"
#include "core/state.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

using CommandKeys = ControlsTest;

// ---------------------------------------------------------------------------
// Phase dispatch and press consumption
// ---------------------------------------------------------------------------

TEST_F(CommandKeys, EachPressedKeyIsPolledOnlyOnItsPhase) {
    // A key and the only phase on which Controls polls it.
    struct Case {
        int key, phase;
    };
    constexpr Case kCases[] = {
        {'B', 1},         {'F', 1}, {'R', 1}, {'G', 1},          {'H', 1},
        {'W', 2},         {'S', 2}, {'P', 3}, {'C', 3},          {Key::PageDown, 3},
        {Key::PageUp, 3}, {'T', 3}, {'D', 4}, {Key::Keypad0, 5},
    };
    // Each key and phase gets a fresh fixture, one tap and one frame; KeyHit then reports 0 when
    // the frame took the press and 1 when it was left pending.
    for (const Case& c : kCases) {
        for (int phase = 0; phase <= 6; ++phase) {
            SetUp();
            Tap(c.key);
            Frame(phase);
            EXPECT_EQ(KeyHit(c.key), phase == c.phase ? 0 : 1)
                << "key " << c.key << " on phase " << phase;
        }
    }
}

TEST_F(CommandKeys, TwoPressesInOneCycleActOnce) {
    Tap('F');
    Tap('F');
    Tap('S');
    Tap('S');
    // Frames(0, 6) runs two whole cycles, so the second press of each key would have acted in the
    // second cycle had it been kept; flaps go from 0 to 10 and the score display turns off once.
    Frames(0, 6);
    EXPECT_EQ(FLAPS, 10);
    EXPECT_EQ(SCRON, 0);
}

TEST_F(CommandKeys, APressWhileItsConditionFailsIsUsedUp) {
    struct Case {
        const char* name;
        int key, phase;
        // Points at the global that refuses the key; blocked is the value that refuses it, and
        // acted reports whether the key had its effect.
        Byte* blocker;
        Byte blocked;
        std::function<bool()> acted;
    };
    const Case kCases[] = {
        {"F while paused", 'F', 1, &PAUSE, 1, [] { return FLAPS != 0; }},
        {"B with the gear up", 'B', 1, &GEARS, 0, [] { return BRAKE != 0; }},
        {"W in a mission", 'W', 2, &START, 21, [] { return WINDS != 0; }},
        {"PageUp after a crash", Key::PageUp, 3, &CRASH, 1, [] { return GG != 0.5f; }},
        {"PageDown while paused", Key::PageDown, 3, &PAUSE, 1, [] { return GG != 0.5f; }},
        {"T with the engine out", 'T', 3, &NOENGN, 1, [] { return TURBO != 0; }},
        {"D without a torpedo", 'D', 4, &BOMBS, 0, [] { return BOMBS == 1; }},
    };
    for (const Case& c : kCases) {
        SetUp();
        BOMBS = 2;
        // With BOMBS at 2, these place the aircraft inside a torpedo release window (see
        // TorpedoReleaseWindows), so only the blocker can refuse D.
        XX[0] = 62000;
        YHT[0] = 30;
        RR[0] = 0;
        const Byte unblocked = *c.blocker;
        *c.blocker = c.blocked;
        Tap(c.key);
        Frame(c.phase);
        EXPECT_FALSE(c.acted()) << c.name;
        *c.blocker = unblocked;
        // A whole cycle back to the key's phase with the blocker cleared; the key still must not
        // act, which shows the refused press was consumed rather than kept.
        Frames(c.phase + 1, c.phase);
        EXPECT_FALSE(c.acted()) << c.name << ": acted once the condition cleared";
    }
}

TEST_F(CommandKeys, CommandKeysSetTheRepeatDelayOnlyWhenTheyAct) {
    struct Case {
        int key, phase;
        // Expected NOKEY after the frame: 2 for keys that set the delay when they act, and -1, the
        // fixture's start, for keys that act without touching it.
        float nokey;
    };
    constexpr Case kCases[] = {
        {'B', 1, 2},  {'F', 1, 2},  {'R', 1, 2},          {'G', 1, 2},           {'H', 1, 2},
        {'W', 2, -1}, {'S', 2, 2},  {'P', 3, 2},          {'O', 3, 2},           {'C', 3, 2},
        {'T', 3, 2},  {'D', 4, -1}, {Key::PageUp, 3, -1}, {Key::Keypad0, 5, -1},
    };
    for (const Case& c : kCases) {
        SetUp();
        BOMBS = 2;  // so that D acts
        // Inside a release window, as in the case above.
        XX[0] = 62000;
        YHT[0] = 30;
        RR[0] = 0;
        Tap(c.key);
        Frame(c.phase);
        EXPECT_FLOAT_EQ(NOKEY, c.nokey) << c.key;
    }
    SetUp();
    PAUSE = 1;
    Tap('F');
    Frame(1);
    EXPECT_FLOAT_EQ(NOKEY, -1) << "a refused key leaves the delay alone";
}

// ---------------------------------------------------------------------------
// Brake, flaps, gear, hook
// ---------------------------------------------------------------------------

TEST_F(CommandKeys, LeverKeys) {
    struct Case {
        const char* name;
        int key;
        // Starting lever state and the flap and gear loss flags; the want fields give the state
        // after one tap on phase 1.
        Byte flaps, gears, brake, tailh, cable, noflap, nogear;
        Byte wantFlaps, wantGears, wantBrake, wantTailh, wantCable;
    };
    // Worked rows: F adds 10 up to 30 and R takes 10 down to 0, while a lost flap forces 0 either
    // way; raising the gear releases the brake, and a lost gear stays up; lowering the hook resets
    // the cable to 0, as does raising it.
    constexpr Case kCases[] = {
        {"brake on", 'B', 0, 1, 0, 0, 0, 0, 0, /**/ 0, 1, 1, 0, 0},
        {"brake off", 'B', 0, 1, 1, 0, 0, 0, 0, /**/ 0, 1, 0, 0, 0},
        {"flaps 20 to 30", 'F', 20, 1, 0, 0, 0, 0, 0, /**/ 30, 1, 0, 0, 0},
        {"flaps stop at 30", 'F', 30, 1, 0, 0, 0, 0, 0, /**/ 30, 1, 0, 0, 0},
        {"flaps lost", 'F', 10, 1, 0, 0, 0, 1, 0, /**/ 0, 1, 0, 0, 0},
        {"retract 10 to 0", 'R', 10, 1, 0, 0, 0, 0, 0, /**/ 0, 1, 0, 0, 0},
        {"retract stops at 0", 'R', 0, 1, 0, 0, 0, 0, 0, /**/ 0, 1, 0, 0, 0},
        {"retract with flaps lost", 'R', 30, 1, 0, 0, 0, 1, 0, /**/ 0, 1, 0, 0, 0},
        {"gear up releases the brake", 'G', 0, 1, 1, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0},
        {"gear down", 'G', 0, 0, 0, 0, 0, 0, 0, /**/ 0, 1, 0, 0, 0},
        {"gear lost stays up", 'G', 0, 0, 1, 0, 0, 0, 1, /**/ 0, 0, 0, 0, 0},
        {"hook down", 'H', 0, 1, 0, 0, 0, 0, 0, /**/ 0, 1, 0, 1, 0},
        {"hook down drops a stale cable", 'H', 0, 1, 0, 0, 2, 0, 0, /**/ 0, 1, 0, 1, 0},
        {"hook up lets the cable go", 'H', 0, 1, 0, 1, 3, 0, 0, /**/ 0, 1, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        FLAPS = c.flaps;
        GEARS = c.gears;
        BRAKE = c.brake;
        TAILH = c.tailh;
        CABLE = c.cable;
        NOFLAP = c.noflap;
        NOGEAR = c.nogear;
        THROT[0] = 0;
        Tap(c.key);
        Frame(1);
        EXPECT_EQ(FLAPS, c.wantFlaps) << c.name;
        EXPECT_EQ(GEARS, c.wantGears) << c.name;
        EXPECT_EQ(BRAKE, c.wantBrake) << c.name;
        EXPECT_EQ(TAILH, c.wantTailh) << c.name;
        EXPECT_EQ(CABLE, c.wantCable) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Wind and score display
// ---------------------------------------------------------------------------

TEST_F(CommandKeys, WindKeyDrawsOneOfSevenWindsOrCalmsAtOnce) {
    // Indexed by Rand(1, 7) - 1.
    constexpr std::array<int, 7> kWinds = {-20, -10, 10, 20, 30, 40, 50};
    std::set<int> seen;
    for (int seed = 1; seed <= 60; ++seed) {
        SetUp();
        // Reseeding with the same seed before the tap makes Controls draw the same Rand(1, 7) the
        // test drew, so the expected wind is known.
        SeedRnd(seed);
        const int expected = kWinds[Rand(1, 7) - 1];
        SeedRnd(seed);
        Tap('W');
        Frame(2);
        EXPECT_EQ(WINDS, expected) << seed;
        seen.insert(WINDS);
    }
    // Sixty seeds reached every one of the seven winds.
    EXPECT_EQ(seen.size(), kWinds.size());

    WINDS = 30;
    XWd = -12.5f;
    // A pressed W with a wind already set calms it at once, clearing both WINDS and XWd; START 7
    // is not the 21 that refuses W.
    START = 7;
    Tap('W');
    Frame(2);
    EXPECT_EQ(WINDS, 0);
    EXPECT_FLOAT_EQ(XWd, 0);
}

TEST_F(CommandKeys, ScoreDisplayOffClearsTheScoreAndOnLeavesIt) {
    // The fixture starts with SCRON 1, so the first S turns the display off and clears the score,
    // and the second turns it on and leaves the score as set.
    SCORE = 340;
    Tap('S');
    Frame(2);
    EXPECT_EQ(SCRON, 0);
    EXPECT_EQ(SCORE, 0);
    SCORE = 25;
    Tap('S');
    Frame(2);
    EXPECT_EQ(SCRON, 1);
    EXPECT_EQ(SCORE, 25);
}

// ---------------------------------------------------------------------------
// Pause, options menu, key list
// ---------------------------------------------------------------------------

TEST_F(CommandKeys, PauseTable) {
    struct Case {
        Byte menu, before, after, sounds;
    };
    // With the menu closed P toggles the pause, and unpausing turns SOUNDS on; with the menu open
    // the game ends paused whatever it was before. Every row, even one where nothing changes, sets
    // NOKEY to 2.
    constexpr Case kCases[] = {{0, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 0}};
    for (const Case& c : kCases) {
        SetUp();
        MENUS = c.menu;
        PAUSE = c.before;
        Tap('P');
        Frame(3);
        EXPECT_EQ(PAUSE, c.after) << int(c.menu) << int(c.before);
        EXPECT_EQ(SOUNDS, c.sounds) << int(c.menu) << int(c.before);
        EXPECT_FLOAT_EQ(NOKEY, 2);
    }
}

TEST_F(CommandKeys, OptionsMenuTable) {
    struct Case {
        Byte before, boomb, start, after, cntrl, pause, sounds;
    };
    // A balloon strike (BOOMB in a sortie above 23) keeps the menu up; BOOMB
    // in a torpedo mission is no balloon strike.
    constexpr Case kCases[] = {
        {0, 0, 11, 1, 0, 1, 0}, {0, 1, 25, 1, 0, 1, 0}, {1, 0, 11, 0, 1, 0, 1},
        {1, 1, 25, 1, 0, 1, 0}, {1, 1, 22, 0, 1, 0, 1},
    };
    for (const Case& c : kCases) {
        SetUp();
        MENUS = c.before;
        BOOMB = c.boomb;
        START = c.start;
        // CNTRL starts at 1, and PAUSE and SOUNDS start opposite to each row's expectation, so
        // every row proves O wrote all three.
        CNTRL = 1;
        PAUSE = 1 - c.pause;
        SOUNDS = 1 - c.sounds;
        Tap('O');
        Frame(3);
        EXPECT_EQ(MENUS, c.after) << int(c.before) << " " << int(c.start);
        EXPECT_EQ(CNTRL, c.cntrl) << int(c.before) << " " << int(c.start);
        EXPECT_EQ(PAUSE, c.pause) << int(c.before) << " " << int(c.start);
        EXPECT_EQ(SOUNDS, c.sounds) << int(c.before) << " " << int(c.start);
    }
}

TEST_F(CommandKeys, OptionsKeyFlushesEveryPendingPressAndHeldKey) {
    Tap('O');
    Tap('C');
    Tap('T');
    Tap(Key::PageUp);
    Tap('S');  // phase 2, next cycle
    Tap(Key::Escape);
    Press(Key::Up);  // still held
    // O on phase 3 opens the menu and flushes every other press: C, T and PageUp on the same phase
    // do nothing, and the held Up now reads as released.
    Frame(3);
    EXPECT_EQ(MENUS, 1);
    EXPECT_EQ(CNTRL, 0);
    EXPECT_EQ(TURBO, 0);
    EXPECT_FLOAT_EQ(GG, 0.5f);
    EXPECT_EQ(KeyDown(Key::Up), 0);
    // Through phase 2 of the next cycle: the pending S would have turned the score display off,
    // and the flushed Esc would have set QUITS on phase 0.
    Frames(4, 2);
    EXPECT_EQ(SCRON, 1);
    EXPECT_EQ(QUITS, 0) << "Esc was flushed";
}

TEST_F(CommandKeys, KeyListTable) {
    struct Case {
        Byte before, boomb, menu, after, menuAfter, pause, sounds;
    };
    // PAUSE and SOUNDS start at 1 and 0: unchanged rows keep them.
    constexpr Case kCases[] = {
        {0, 0, 0, 1, 0, 1, 0}, {0, 0, 1, 1, 0, 0, 1}, {0, 1, 0, 0, 0, 1, 0}, {0, 1, 1, 0, 1, 1, 0},
        {1, 0, 0, 0, 0, 1, 0}, {1, 0, 1, 0, 1, 1, 0}, {1, 1, 1, 0, 1, 1, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        CNTRL = c.before;
        BOOMB = c.boomb;
        // START 25 makes any set BOOMB a balloon strike.
        START = 25;
        MENUS = c.menu;
        PAUSE = 1;
        SOUNDS = 0;
        Tap('C');
        Frame(3);
        SCOPED_TRACE(testing::Message() << int(c.before) << int(c.boomb) << int(c.menu));
        EXPECT_EQ(CNTRL, c.after);
        EXPECT_EQ(MENUS, c.menuAfter);
        EXPECT_EQ(PAUSE, c.pause);
        EXPECT_EQ(SOUNDS, c.sounds);
    }
}

// Holding L on phase 5 sets LIVES but leaves the pause; after release, phase 4 does not look, and
// the next phase 5 clears LIVES, unpauses and turns SOUNDS on.
TEST_F(CommandKeys, ReleasingLUnpausesWhateverPaused) {
    MENUS = 1;
    PAUSE = 1;
    Press('L');
    Frame(5);
    EXPECT_EQ(LIVES, 1);
    EXPECT_EQ(PAUSE, 1);
    Release('L');
    Frame(4);
    EXPECT_EQ(PAUSE, 1);
    Frame(5);
    EXPECT_EQ(LIVES, 0);
    EXPECT_EQ(PAUSE, 0);
    EXPECT_EQ(SOUNDS, 1);
    EXPECT_EQ(MENUS, 1) << "the menu stays drawn";

    SOUNDS = 0;
    // With LIVES already cleared, phase 5 neither unpauses nor changes SOUNDS.
    PAUSE = 1;  // paused by P, L never held
    Frame(5);
    EXPECT_EQ(PAUSE, 1);
    EXPECT_EQ(SOUNDS, 0);
}

// ---------------------------------------------------------------------------
// Zoom
// ---------------------------------------------------------------------------

TEST_F(CommandKeys, ZoomStepsAndCapsAndRecomputesEveryTime) {
    struct Case {
        int width;
        float gg;
        int key;
        float want;
    };
    // Steps are 0.25 both ways, from a floor of 0.1875 up to a cap of 1.0 below a width of 1040
    // and 1.25 from 1040. So 0.25 down gives 0.1875, 0.1875 up gives 0.25, 0.3125 down drops to
    // the floor and 0.3125 up gives 0.5625, and at width 1024 PageUp pulls 1.25 down to the cap of
    // 1.0.
    constexpr Case kCases[] = {
        {1280, 1.25f, Key::PageDown, 1.0f},      {1280, 1.0f, Key::PageDown, 0.75f},
        {1280, 0.5f, Key::PageDown, 0.25f},      {1280, 0.25f, Key::PageDown, 0.1875f},
        {1280, 0.1875f, Key::PageDown, 0.1875f}, {1280, 0.3125f, Key::PageDown, 0.1875f},
        {1280, 0.1875f, Key::PageUp, 0.25f},     {1280, 0.25f, Key::PageUp, 0.5f},
        {1280, 1.0f, Key::PageUp, 1.25f},        {1280, 1.25f, Key::PageUp, 1.25f},
        {1280, 0.3125f, Key::PageUp, 0.5625f},   {1039, 0.75f, Key::PageUp, 1.0f},
        {1039, 1.0f, Key::PageUp, 1.0f},         {1040, 1.0f, Key::PageUp, 1.25f},
        {1024, 1.25f, Key::PageUp, 1.0f},
    };
    for (const Case& c : kCases) {
        SetUp();
        GW = c.width;
        GG = c.gg;
        // Primed to -1 so the check proves GG_4 was recomputed as 4 × GG even in rows where GG
        // stays put.
        GG_4 = -1;
        Tap(c.key);
        Frame(3);
        EXPECT_FLOAT_EQ(GG, c.want) << c.width << " " << c.gg << " " << c.key;
        EXPECT_FLOAT_EQ(GG_4, 4 * c.want) << "GainAdjust ran for " << c.gg << " " << c.key;
    }
}

// ---------------------------------------------------------------------------
// Turbo
// ---------------------------------------------------------------------------

TEST_F(CommandKeys, TurboOnBlinksTwentyTimesAndPushesTheThrottle) {
    THROT[0] = 0;
    FLASH = 0;
    Tap('T');
    Frame(3);
    // T on phase 3 turns the turbo on, counts that frame in CntTU, pushes the throttle from 0 to
    // 10 and lights the lamp.
    EXPECT_EQ(TURBO, 1);
    EXPECT_EQ(CntTU, 1);
    EXPECT_FLOAT_EQ(THROT[0], 10);
    EXPECT_EQ(FLASH, 1);
    int lampChanges = 1;
    // Each Frames(4, 3) is one cycle: the lamp toggles once per cycle and the throttle gains 10
    // per cycle, reaching 100 by the tenth.
    for (int blink = 2; blink <= 20; ++blink) {
        const Byte lamp = FLASH;
        Frames(4, 3);
        lampChanges += FLASH != lamp;
        if (blink == 10) {
            EXPECT_FLOAT_EQ(THROT[0], 100);
        }
    }
    EXPECT_EQ(lampChanges, 20);
    EXPECT_EQ(FLASH, 0) << "twenty toggles leave the lamp as it was";
    // ContF counts twenty blinks and is cleared on the next cycle; CntTU has then counted 21
    // phase-3 frames of use.
    EXPECT_EQ(ContF, 20);
    Frames(4, 3);
    EXPECT_EQ(ContF, 0);
    EXPECT_EQ(FLASH, 0);
    EXPECT_EQ(CntTU, 21);
}

TEST_F(CommandKeys, TurboOffBlinksWithoutPush) {
    TURBO = 1;
    THROT[0] = 40;
    Tap('T');
    Frame(3);
    EXPECT_EQ(TURBO, 0);
    // Turning the turbo off blinks the lamp twenty times as well, but the throttle stays at 40.
    for (int blink = 2; blink <= 20; ++blink) Frames(4, 3);
    EXPECT_EQ(ContF, 20);
    EXPECT_FLOAT_EQ(THROT[0], 40);
    EXPECT_EQ(FLASH, 0);
}

TEST_F(CommandKeys, TurboBudget) {
    // Switched on at 999, the same frame's count ends it: no change, no blink.
    CntTU = 999;
    Tap('T');
    Frame(3);
    EXPECT_EQ(TURBO, 0);
    EXPECT_EQ(CntTU, 1000);
    EXPECT_EQ(ContF, 0);
    EXPECT_FLOAT_EQ(NOKEY, 2);
    Tap('T');
    Frames(4, 3);
    EXPECT_EQ(TURBO, 0) << "refused until the budget is refilled";

    // Running out during use switches off and blinks.
    SetUp();
    TURBO = 1;
    CntTU = 998;
    Frame(3);
    EXPECT_EQ(TURBO, 1);
    // The first frame brought CntTU to 999 with the turbo still on; the next cycle reaches 1000,
    // which switches it off and starts one blink.
    Frames(4, 3);
    EXPECT_EQ(TURBO, 0);
    EXPECT_EQ(CntTU, 1000);
    EXPECT_EQ(ContF, 1);
    EXPECT_EQ(FLASH, 1);
}

TEST_F(CommandKeys, ThrottleCutEndsTheTurboWithoutABlink) {
    TURBO = 1;
    // Holding both throttle keys zeroes the throttle and ends the turbo, and unlike the end of the
    // budget this gives no blink.
    Press(Key::Right);
    Press(Key::Left);
    Frame(3);
    EXPECT_EQ(TURBO, 0);
    EXPECT_EQ(ContF, 0);
    EXPECT_EQ(FLASH, 0);
}

// ---------------------------------------------------------------------------
// Gun, torpedo, elevator centre
// ---------------------------------------------------------------------------

TEST_F(CommandKeys, SpaceFiresOnPhaseFourAlsoPausedOrInTheMenu) {
    // Held Space sets FIRE only on phase 4; pause and the open menu do not stop it, unlike the
    // left button.
    Press(Key::Space);
    for (int phase = 0; phase <= 6; ++phase) {
        Frame(phase);
        EXPECT_EQ(FIRE[0], phase == 4 ? 1 : 0) << phase;
    }
    PAUSE = 1;
    MENUS = 1;
    Frame(4);
    EXPECT_EQ(FIRE[0], 1);
}

TEST_F(CommandKeys, TorpedoReleaseWindows) {
    struct Case {
        float x, height, pitch;
        Byte bombs;
        bool released;
    };
    // Release needs BOMBS at 2, x strictly inside 60560 to 63360 or 102400 to 105600, height below
    // 62 and pitch strictly between -45 and 45.
    constexpr Case kCases[] = {
        {60560, 30, 0, 2, false},   {60560.5f, 30, 0, 2, true},   {63359, 30, 0, 2, true},
        {63360, 30, 0, 2, false},   {102400, 30, 0, 2, false},    {102401, 30, 0, 2, true},
        {105599, 30, 0, 2, true},   {105600, 30, 0, 2, false},    {80000, 30, 0, 2, false},
        {62000, 62, 0, 2, false},   {62000, 61.9f, 0, 2, true},   {62000, 30, 45, 2, false},
        {62000, 30, -45, 2, false}, {62000, 30, -44.9f, 2, true}, {62000, 30, 0, 1, false},
    };
    // Weights of two designs whose inverses, worked in single precision,
    // would land one float step off the ones worked in double.
    constexpr float kWeight = 3182.36767578125f, kInertia = 112398.03125f;
    for (const Case& c : kCases) {
        SetUp();
        MPG0 = kWeight;
        JPG0 = kInertia;
        // Start values that differ from the design ones, so a release shows as MPG and JPG reset
        // to MPG0 and JPG0.
        MPG[0] = 7000;
        JPG[0] = 190000;
        MPI[0] = JPI[0] = 0;
        XX[0] = c.x;
        YHT[0] = c.height;
        RR[0] = c.pitch;
        BOMBS = c.bombs;
        Tap('D');
        Frame(4);
        EXPECT_EQ(BOMBS, c.released ? 1 : c.bombs) << c.x << " " << c.height << " " << c.pitch;
        EXPECT_EQ(MPG[0], c.released ? kWeight : 7000) << c.x;
        if (c.released) {
            EXPECT_EQ(JPG[0], kInertia);
            EXPECT_EQ(MPI[0], 0.010110083036124706f);  // 32.174 / MPG0, to the nearest float
            // Likewise 32.174 / JPG0, rounded to a float once.
            EXPECT_EQ(JPI[0], 0.00028625057893805206f);
        }
    }
}

TEST_F(CommandKeys, KeypadZeroOrHeldZCentresTheElevatorOnPhaseFive) {
    REC[0] = 12;
    // A Keypad0 tap centres the elevator on phase 5.
    Tap(Key::Keypad0);
    Frame(5);
    EXPECT_FLOAT_EQ(REC[0], 0);

    REC[0] = -7;
    // Held Z also centres it, but only on phase 5; phase 4 leaves REC alone.
    Press('Z');
    Frame(4);
    EXPECT_FLOAT_EQ(REC[0], -7);
    Frame(5);
    EXPECT_FLOAT_EQ(REC[0], 0);
}

}  // namespace

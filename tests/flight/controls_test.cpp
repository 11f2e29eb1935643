/*
 * Tests the continuous controls that Controls reads on phase 6, plus leaving flight on phase 0.
 * The pointer's vertical moves set the elevator command REC[0], wheel steps and arrow taps move
 * THROT[0], the left button fires, and held arrows repeat once NOKEY has counted down by elapsed
 * sixtieths of a second. The fixture starts at REC 0, THROT 50, pointer y 500 and all
 * sensitivities 4, so expected values follow from those. EnginesRunning starts two looping
 * channels so that leaving flight can be seen pausing them.
 */
#include "flight/controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/sounds.h"
#include "controls_fixture.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/decode.h"
#include "platform/input.h"

namespace {

// Both engine channels playing, as in flight; leaving flight pauses them.
void EnginesRunning() {
    // Static, so every case reuses one looping sound of 800 bytes of 128.
    static const Sound drone =
        LoadSound(SoundData{8000, 1, 8, std::vector<std::uint8_t>(800, 128)}, kSoundLoop);
    // Allocated once; each call restarts playback on the same two channels.
    static Channel one = AllocChannel(), two = AllocChannel();
    ChanOne = PlaySound(drone, one);
    ChanTwo = PlaySound(drone, two);
}

bool EnginesPaused() {
    return InspectChannel(ChanOne).state == ChannelState::Paused &&
           InspectChannel(ChanTwo).state == ChannelState::Paused;
}

// ---------------------------------------------------------------------------
// Pointer and wheel
// ---------------------------------------------------------------------------

TEST_F(ControlsTest, PointerMovesTheElevatorCommandAndMovementPastAClampIsUsedUp) {
    struct Case {
        int sensitivity;
        float recBefore;
        // Pointer target; moving up (smaller y) raises REC.
        int yTo;  // from 500
        float rec;
    };
    // REC moves by pixels × K / 32: 80 × 4 / 32 = 10, 8 × 8 / 32 = 2 and 16 × 2 / 32 = 1.
    constexpr Case kCases[] = {
        {4, 0, 420, 10},         // 80 px up pushes 10 degrees
        {4, 0, 580, -10},        // down pulls
        {8, 0, 492, 2},          // 8 px at double sensitivity
        {2, 0, 484, 1},          // 16 px at half sensitivity
        {4, 40, 100, 45},        // clamped at 45
        {4, -40, 900, -45},      // clamped at -45
        {4, 12.5f, 500, 12.5f},  // no movement: the keys' value stays
    };
    for (const Case& c : kCases) {
        SetUp();
        Kmouse = static_cast<Byte>(c.sensitivity);
        REC[0] = c.recBefore;
        PointerTo(c.yTo);
        Frame(6);
        EXPECT_FLOAT_EQ(REC[0], c.rec) << c.sensitivity << " " << c.recBefore << " " << c.yTo;
        // MYold follows the pointer even when REC is clamped.
        EXPECT_EQ(MYold, c.yTo);
    }

    // Past the clamp nothing is owed: the first 8 px back give 44.
    SetUp();
    REC[0] = 45;
    PointerTo(100);
    Frame(6);
    PointerTo(108);
    Frame(6);
    // Pinned at 45, the first move up changes nothing; 8 px back gives 8 × 4 / 32 = 1, so 44.
    EXPECT_FLOAT_EQ(REC[0], 44);
}

TEST_F(ControlsTest, WheelStepsMoveTheThrottleInNotchesOfFive) {
    struct Case {
        int sensitivity;
        float throttle;
        int steps;
        float want;
    };
    // Each step moves the throttle by 5 × K / 4, then the result is cut down to a multiple of 5
    // and held within 0 to 100: 50 + 2.5 gives 50, 50 - 2.5 gives 45, 52 + 5 gives 55, and 97.3 +
    // 5 gives 100.
    constexpr Case kCases[] = {
        {4, 50, 1, 55},  {4, 50, -1, 45},  {8, 50, -1, 40},
        {4, 52, 1, 55},  {2, 50, 1, 50},  // half a notch is cut away and the step used up
        {2, 50, -1, 45}, {2, 50, 2, 55},  // two steps in one frame
        {4, 0, -1, 0},   {4, 100, 1, 100}, {4, 97.3f, 1, 100},
    };
    for (const Case& c : kCases) {
        SetUp();
        Kscrol = static_cast<Byte>(c.sensitivity);
        THROT[0] = c.throttle;
        Wheel(c.steps);
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], c.want) << c.sensitivity << " " << c.throttle << " " << c.steps;
        // MZold catches up with the wheel position once the steps are applied.
        EXPECT_EQ(MZold, MousZ);
    }
}

TEST_F(ControlsTest, WheelStepsWaitWhileBlockedAndThenApplyAtOnce) {
    struct Block {
        const char* name;
        Byte* flag;
    };
    const Block kBlocks[] = {{"turbo", &TURBO}, {"engine out", &NOENGN}, {"down", &DOWN[0]}};
    for (const Block& b : kBlocks) {
        SetUp();
        *b.flag = 1;
        // While blocked MZold does not advance, so the three steps stay pending and apply together
        // once the flag clears: 50 + 3 × 5 = 65.
        const int before = MZold;
        Wheel(1);
        Frame(6);
        Wheel(2);
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], 50) << b.name;
        EXPECT_EQ(MZold, before) << b.name;
        *b.flag = 0;
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], 65) << b.name;
    }
}

// The held button fires only on phase 4, and never with the menu open.
TEST_F(ControlsTest, LeftButtonFiresOnPhaseFourOnlyAndNotWithTheMenuOpen) {
    Button(true);
    for (int phase = 0; phase <= 6; ++phase) {
        Frame(phase);
        EXPECT_EQ(FIRE[0], phase == 4 ? 1 : 0) << phase;
    }
    MENUS = 1;
    Frame(4);
    EXPECT_EQ(FIRE[0], 0);
}

// ---------------------------------------------------------------------------
// Arrow keys
// ---------------------------------------------------------------------------

TEST_F(ControlsTest, ElevatorTapsTruncateTowardZero) {
    struct Case {
        int sensitivity;
        float rec;
        int key;
        float want;
    };
    // A tap moves REC by K / 4 and then truncates toward zero, within ±45: 10.7 + 1 gives 11,
    // -10.7 + 1 gives -9, 3 + 0.75 gives 3, 3 - 0.75 gives 2, and at K 2 the 0.5 is lost entirely.
    constexpr Case kCases[] = {
        {4, 10.7f, Key::Up, 11},     {4, 10.7f, Key::Down, 9}, {4, -10.7f, Key::Up, -9},
        {4, -10.7f, Key::Down, -11}, {4, 44.5f, Key::Up, 45},  {4, -44.5f, Key::Down, -45},
        {2, 0, Key::Up, 0},          {2, 0, Key::Down, 0},     {3, 3, Key::Up, 3},
        {3, 3, Key::Down, 2},        {8, 0, Key::Up, 2},
    };
    for (const Case& c : kCases) {
        SetUp();
        Kkeyrp = static_cast<Byte>(c.sensitivity);
        REC[0] = c.rec;
        Tap(c.key);
        Frame(6);
        EXPECT_FLOAT_EQ(REC[0], c.want) << c.sensitivity << " " << c.rec << " " << c.key;
        // An elevator tap sets the repeat delay to 9; a throttle tap sets it to 18.
        EXPECT_FLOAT_EQ(NOKEY, 9);
    }
}

TEST_F(ControlsTest, ThrottleTapsCutToMultiplesOfFive) {
    struct Case {
        int sensitivity;
        float throttle;
        int key;
        float want;
    };
    // A tap moves the throttle by 5 × K / 4 and cuts down to a multiple of 5: 97.3 + 5 gives 100,
    // 97.3 - 5 gives 90, 50 + 3.75 gives 50 and 50 - 2.5 gives 45.
    constexpr Case kCases[] = {
        {4, 97.3f, Key::Right, 100}, {4, 97.3f, Key::Left, 90}, {2, 50, Key::Right, 50},
        {3, 50, Key::Right, 50},     {2, 50, Key::Left, 45},    {8, 50, Key::Right, 60},
        {8, 50, Key::Left, 40},      {4, 0, Key::Left, 0},      {4, 100, Key::Right, 100},
    };
    for (const Case& c : kCases) {
        SetUp();
        Kkeyrp = static_cast<Byte>(c.sensitivity);
        THROT[0] = c.throttle;
        Tap(c.key);
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], c.want) << c.sensitivity << " " << c.throttle << " " << c.key;
        EXPECT_FLOAT_EQ(NOKEY, 18);
    }
}

TEST_F(ControlsTest, BlockedThrottleTapsAreUsedUp) {
    // Engine out or aircraft down block the increase; turbo blocks the decrease.
    struct Case {
        const char* name;
        Byte* flag;
        int blocked, free;
        float afterFree;
    };
    const Case kCases[] = {
        {"engine out", &NOENGN, Key::Right, Key::Left, 45},
        {"down", &DOWN[0], Key::Right, Key::Left, 45},
        {"turbo", &TURBO, Key::Left, Key::Right, 55},
    };
    for (const Case& c : kCases) {
        SetUp();
        *c.flag = 1;
        Tap(c.blocked);
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], 50) << c.name;
        *c.flag = 0;
        // Clearing the flag and running another frame must not replay the tap, so the blocked tap
        // was consumed.
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], 50) << c.name << ": the blocked tap must not act later";
        *c.flag = 1;
        // The other direction is not blocked by the same flag: 50 - 5 = 45 with the engine out or
        // the aircraft down, and 50 + 5 = 55 with turbo.
        Tap(c.free);
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], c.afterFree) << c.name;
    }
}

TEST_F(ControlsTest, HeldArrowKeysRepeatOnceTheDelayIsCounted) {
    dT = 0.025f;  // 1.5 sixtieths per frame
    REC[0] = 0;
    Press(Key::Up);
    Frame(6);
    // The first frame of a hold acts as a tap: +1 at K 4.
    EXPECT_FLOAT_EQ(REC[0], 1);
    // 9 after the tap, counted down by 1.5 per frame: six frames wait.
    for (int frame = 1; frame <= 5; ++frame) {
        Frame(6);
        EXPECT_FLOAT_EQ(REC[0], 1) << frame;
    }
    Frame(6);
    EXPECT_FLOAT_EQ(REC[0], 2.5f) << "60 * dT * K / 4 per frame";
    Frame(6);
    EXPECT_FLOAT_EQ(REC[0], 4);

    REC[0] = 44.5f;
    Frame(6);
    // A repeat step from 44.5 is clamped to 45.
    EXPECT_FLOAT_EQ(REC[0], 45);
    Release(Key::Up);

    THROT[0] = 50;
    Press(Key::Left);
    Frame(6);
    EXPECT_FLOAT_EQ(THROT[0], 45);
    for (int frame = 1; frame <= 11; ++frame) Frame(6);  // 18 / 1.5 frames
    EXPECT_FLOAT_EQ(THROT[0], 45);
    Frame(6);
    // After the 18-sixtieth wait the throttle repeats by 1.5 per frame and is not cut to a
    // multiple of 5.
    EXPECT_FLOAT_EQ(THROT[0], 43.5f);
}

TEST_F(ControlsTest, BothKeysOfAPairZeroTheirControlInEveryFrame) {
    dT = 0.02f;
    REC[0] = 20;
    THROT[0] = 99;
    CATPUL = 1;  // the cut ignores the catapult's floor
    TURBO = 1;
    NOENGN = 1;  // and the blocks
    Press(Key::Up);
    Press(Key::Down);
    Press(Key::Right);
    Press(Key::Left);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(6);
        EXPECT_FLOAT_EQ(REC[0], 0) << frame;
        EXPECT_FLOAT_EQ(THROT[0], 0) << frame;
        EXPECT_EQ(TURBO, 0);
        // Set to 6 by the held pair, then counted down by 60 × 0.02 in the same frame, giving 4.8
        // each frame.
        EXPECT_FLOAT_EQ(NOKEY, 6 - 60 * dT) << frame;
    }
}

TEST_F(ControlsTest, ThrottleAboveNinetyEightReleasesTheBrakeAndHoldsADuringCatapultLaunch) {
    struct Case {
        const char* name;
        float throttle;
        Byte catapult;
        Byte menu;
        std::function<void(ControlsTest&)> input;
        float want;
        Byte brake;
    };
    // With CATPUL the throttle is held at 100 whatever the wheel or Left does; without it Left
    // takes 99 to 90. The brake is released only above 98, and that release still happens with the
    // menu open and the game paused.
    const Case kCases[] = {
        {"wheel up", 99, 1, 0, [](ControlsTest& t) { t.Wheel(1); }, 100, 0},
        {"wheel down", 99, 1, 0, [](ControlsTest& t) { t.Wheel(-1); }, 100, 0},
        {"left tap", 99, 1, 0, [](ControlsTest& t) { t.Tap(Key::Left); }, 100, 0},
        {"left tap off the catapult", 99, 0, 0, [](ControlsTest& t) { t.Tap(Key::Left); }, 90, 0},
        {"at 98 the brake holds", 98, 0, 0, [](ControlsTest&) {}, 98, 1},
        {"menu open", 99, 0, 1, [](ControlsTest&) {}, 99, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        THROT[0] = c.throttle;
        CATPUL = c.catapult;
        MENUS = c.menu;
        PAUSE = c.menu;
        BRAKE = 1;
        c.input(*this);
        Frame(6);
        EXPECT_FLOAT_EQ(THROT[0], c.want) << c.name;
        EXPECT_EQ(BRAKE, c.brake) << c.name;
    }
}

TEST_F(ControlsTest, TheMenuTakesTheArrowKeysAndLeavesPointerAndWheelPending) {
    MENUS = 1;
    REC[0] = 5;
    PointerTo(420);
    Wheel(2);
    Tap(Key::Up);
    Tap(Key::Right);
    Frame(6);
    EXPECT_FLOAT_EQ(REC[0], 5);
    EXPECT_FLOAT_EQ(THROT[0], 50);
    EXPECT_EQ(MYold, 500);

    MENUS = 0;  // closed without a restart
    Frame(6);
    // 80 px of pointer gives +10 and two wheel steps give +10; the Up and Right taps would have
    // added 1 and 5, so the menu used them up while the pointer and wheel stayed pending.
    EXPECT_FLOAT_EQ(REC[0], 15);
    EXPECT_FLOAT_EQ(THROT[0], 60);
}

// ---------------------------------------------------------------------------
// Auto-repeat countdown
// ---------------------------------------------------------------------------

TEST_F(ControlsTest, TheDelayCountsDownByElapsedSixtiethsAndRestsNearMinusOne) {
    struct Case {
        float before, dt, after;
    };
    // NOKEY falls by 60 × dT while it is above -1, and can overshoot below: 9 - 1.2 = 7.8 and -0.5
    // - 3 = -3.5, while -1 and -1.2 stay where they are.
    constexpr Case kCases[] = {
        {9, 0.02f, 7.8f}, {0, 0.02f, -1.2f},     {-0.5f, 0.05f, -3.5f},
        {-1, 0.02f, -1},  {-1.2f, 0.02f, -1.2f}, {5, 0, 5},
    };
    for (const Case& c : kCases) {
        SetUp();
        NOKEY = c.before;
        dT = c.dt;
        Frame(6);
        EXPECT_NEAR(NOKEY, c.after, 1e-5) << c.before << " " << c.dt;
    }
}

// ---------------------------------------------------------------------------
// Leaving flight
// ---------------------------------------------------------------------------

TEST_F(ControlsTest, EscOrQOnPhaseZeroLeavesFlightAndEndsTheStepAtOnce) {
    struct Case {
        const char* name;
        int key;
        Byte pause, menu, list;
    };
    constexpr Case kCases[] = {
        {"esc", Key::Escape, 0, 0, 0},
        {"q", 'Q', 0, 0, 0},
        {"esc while paused", Key::Escape, 1, 0, 0},
        {"q with the menu open", 'Q', 1, 1, 0},
        {"esc with the key list shown", Key::Escape, 0, 0, 1},
    };
    for (const Case& c : kCases) {
        SetUp();
        SCOPED_TRACE(c.name);
        EnginesRunning();
        dT = 0.02f;
        PAUSE = c.pause;
        MENUS = c.menu;
        CNTRL = c.list;
        Tap(c.key);
        for (int phase = 1; phase <= 6; ++phase) Frame(phase);
        EXPECT_EQ(QUITS, 0) << "only phase 0 looks";
        EXPECT_FALSE(EnginesPaused());
        // Phase 0 sets QUITS, clears the pause, pauses both engines and sets NOKEY to 2 without
        // counting it down, which would otherwise have given 0.8.
        Frame(0);
        EXPECT_EQ(QUITS, 1);
        EXPECT_EQ(PAUSE, 0);
        EXPECT_TRUE(EnginesPaused());
        EXPECT_FLOAT_EQ(NOKEY, 2) << "no countdown after leaving";
    }
}

TEST_F(ControlsTest, QIsNotPolledWhenEscWasPressed) {
    Tap(Key::Escape);
    Tap('Q');
    Frame(0);
    EXPECT_EQ(QUITS, 1);
    // Once Esc is taken, Q is not read, so its press stays pending.
    EXPECT_EQ(KeyHit('Q'), 1) << "Q's press is still pending";
}

}  // namespace

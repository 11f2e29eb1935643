/*
 * Tests the options menu through the ControlsTest fixture. Each case writes the menu globals (the
 * column OPkey, the cursor code STkey, START, OPTS), taps or holds keys, runs frames, and then
 * reads back the cursor, the repeat delay NOKEY and the restart's effects. Column 1 holds codes up
 * to 9, column 2 codes 11 to 19 and column 3 codes 21 to 26. MenuRestart adds a screen layout and
 * a seeded generator. It also fills a band of YT with a sentinel, so a test can tell whether Enter
 * ran AtollPatch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "controls_fixture.h"
#include "core/state.h"
#include "flight/terrain.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

// Every case starts with the menu shown and the game paused, the state in which the menu reads
// keys.
class OptionsMenu : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        MENUS = 1;
        PAUSE = 1;
    }
};

// ---------------------------------------------------------------------------
// Cursor
// ---------------------------------------------------------------------------

TEST_F(OptionsMenu, ColumnClampKeepsTheRowWhereTheColumnHasIt) {
    // before is the cursor code when the frame starts; inColumn is the code the cursor must hold
    // after one frame in each column.
    struct Case {
        int before;
        std::array<int, 3> inColumn;  // columns 1, 2, 3
    };
    // The clamp keeps the code's last digit where the column has that row and pulls it to an end
    // where it does not. For example, 13 becomes 3, 13 and 23; 18 becomes 26 in column 3, whose
    // top is 26; 255 becomes 9, 19 and 26.
    constexpr Case kCases[] = {
        {0, {1, 11, 21}},  {5, {5, 15, 21}},  {9, {9, 19, 21}},  {10, {1, 11, 21}},
        {13, {3, 13, 23}}, {16, {6, 16, 26}}, {18, {8, 18, 26}}, {20, {9, 11, 21}},
        {24, {9, 14, 24}}, {26, {9, 16, 26}}, {30, {9, 19, 26}}, {255, {9, 19, 26}},
    };
    for (const Case& c : kCases) {
        for (int column = 1; column <= 3; ++column) {
            // SetUp runs again for each pair, so no case inherits the cursor, delay or flags that
            // the one before it left.
            SetUp();
            OPkey = static_cast<Byte>(column);
            STkey = static_cast<Byte>(c.before);
            Frame(6);
            EXPECT_EQ(STkey, c.inColumn[column - 1]) << c.before << " in column " << column;
        }
    }
}

// A Left or Right tap changes OPkey in the same frame and starts the 18 delay. The cursor code
// only follows on the next frame. Row 8 has no place in column 3, so 18 becomes 26. A Right tap in
// column 3 and a Left tap in column 1 leave both the column and the code unchanged.
TEST_F(OptionsMenu, ColumnStepsMoveTheCursorAtTheNextFrame) {
    struct Case {
        int fromColumn, fromCode, key, column, code;
    };
    constexpr Case kCases[] = {
        {1, 5, Key::Right, 2, 15},  {2, 15, Key::Right, 3, 25}, {3, 25, Key::Left, 2, 15},
        {2, 15, Key::Left, 1, 5},   {2, 18, Key::Right, 3, 26}, {3, 26, Key::Left, 2, 16},
        {3, 22, Key::Right, 3, 22}, {1, 4, Key::Left, 1, 4},
    };
    for (const Case& c : kCases) {
        SetUp();
        OPkey = static_cast<Byte>(c.fromColumn);
        STkey = static_cast<Byte>(c.fromCode);
        Tap(c.key);
        Frame(6);
        EXPECT_EQ(OPkey, c.column) << c.fromCode << " " << c.key;
        EXPECT_EQ(STkey, c.fromCode) << "the row follows a frame later";
        EXPECT_FLOAT_EQ(NOKEY, 18);
        // This second frame is the one in which the new column's clamp moves STkey.
        Frame(0);
        EXPECT_EQ(STkey, c.code) << c.fromCode << " " << c.key;
    }
}

// Up and Down move the code by one inside its column, and taps at either end leave it where it is.
// Each tap still sets the delay to 18.
TEST_F(OptionsMenu, RowTapsStopAtTheEndsOfTheColumn) {
    struct Case {
        int column, code, key, want;
    };
    constexpr Case kCases[] = {
        {2, 13, Key::Down, 14}, {2, 13, Key::Up, 12},   {1, 9, Key::Down, 9},
        {1, 1, Key::Up, 1},     {3, 26, Key::Down, 26}, {3, 21, Key::Up, 21},
    };
    for (const Case& c : kCases) {
        SetUp();
        OPkey = static_cast<Byte>(c.column);
        STkey = static_cast<Byte>(c.code);
        Tap(c.key);
        Frame(6);
        EXPECT_EQ(STkey, c.want) << c.code << " " << c.key;
        EXPECT_FLOAT_EQ(NOKEY, 18);
    }
}

// The held key moves at once on the first frame. It moves again only on a phase-5 frame that comes
// after the 18 delay has run out.
TEST_F(OptionsMenu, AHeldRowKeyMovesOnPhaseFiveOnceTheDelayIsCounted) {
    dT = 0.025f;  // 1.5 sixtieths per frame: the tap's 18 last twelve frames
    STkey = 11;
    Press(Key::Down);
    Frame(0);
    EXPECT_EQ(STkey, 12);
    // Frame 5 is a phase-5 frame, but only 7.5 of the 18 have counted down by then, so the cursor
    // must stay at 12.
    for (int frame = 1; frame <= 11; ++frame) Frame(frame % 7);  // frame 5 is phase 5
    EXPECT_EQ(STkey, 12);
    Frame(12 % 7);
    EXPECT_EQ(STkey, 13);
    for (int frame = 13; frame <= 18; ++frame) Frame(frame % 7);
    EXPECT_EQ(STkey, 13) << "once per seven frames";
    Frame(19 % 7);
    EXPECT_EQ(STkey, 14);
    // The phase-5 frames 26, 33, … 96 would move the cursor eleven more times, but it stops at 19,
    // the end of column 2.
    for (int frame = 20; frame <= 100; ++frame) Frame(frame % 7);
    EXPECT_EQ(STkey, 19) << "no wrap";
}

// ---------------------------------------------------------------------------
// Enter: restart
// ---------------------------------------------------------------------------

class MenuRestart : public OptionsMenu {
  protected:
    // The columns of YT that AtollPatch may rewrite for a group. A sentinel height that no terrain
    // build writes shows whether a frame repatched them.
    static constexpr int kZoneFirst = 10460, kZoneLast = 11000;
    static constexpr float kUntouched = 777;

    // The layout and mass values give Starting what it reads. The zeroed terrain with the sentinel
    // band makes every AtollPatch outcome comparable.
    void SetUp() override {
        OptionsMenu::SetUp();
        GWH = 960;
        GHH = 540;
        GH = 1080;
        XOL = 128;
        YOT = 80;
        YOB = 882;
        YOM = 481;
        RBmax = 18;
        MBM = 2000;
        JBM = 40000;
        WINGS = 1;
        SeedRnd(3);
        YT.fill(0);
        RT.fill(0);
        std::fill(YT.begin() + kZoneFirst, YT.begin() + kZoneLast + 1, kUntouched);
    }

    // The mid-sea zone AtollPatch makes for a group from the current terrain.
    static std::array<float, kZoneLast - kZoneFirst + 1> PatchedZone(Byte group) {
        // Saves YT and RT, runs AtollPatch, keeps the band it wrote, and then restores both
        // arrays. The Enter frame that follows therefore patches the same sentinel terrain.
        const auto yt = YT;
        const auto rt = RT;
        AtollPatch(group);
        std::array<float, kZoneLast - kZoneFirst + 1> zone{};
        std::copy(YT.begin() + kZoneFirst, YT.begin() + kZoneLast + 1, zone.begin());
        YT = yt;
        RT = rt;
        return zone;
    }
    static bool ZoneIs(const std::array<float, kZoneLast - kZoneFirst + 1>& zone) {
        return std::equal(zone.begin(), zone.end(), YT.begin() + kZoneFirst);
    }
    static bool ZoneUntouched() {
        return std::all_of(YT.begin() + kZoneFirst, YT.begin() + kZoneLast + 1,
                           [](float y) { return y == kUntouched; });
    }
};

// Enter on the sortie already running (START 12 with the cursor on 12) restarts it without
// touching the band. The delay is left at 5, and the restart clears the menu, pause, CNTRL and the
// wheel.
TEST_F(MenuRestart, EnterOnTheRunningSortieRestartsWithoutRepatching) {
    START = 12;
    OPTS = OPkey = 2;
    STkey = 12;
    NOKEY = 5;
    CNTRL = 1;
    Wheel(3);  // turned while the menu was shown
    Tap(Key::Enter);
    Frame(6);
    EXPECT_EQ(START, 12);
    EXPECT_EQ(OPTS, 2);
    EXPECT_TRUE(ZoneUntouched());
    EXPECT_EQ(PAUSE, 0);
    EXPECT_EQ(SOUNDS, 1);
    EXPECT_EQ(MENUS, 0) << "the sortie start closes the menu";
    EXPECT_EQ(CNTRL, 0);
    EXPECT_FLOAT_EQ(NOKEY, 5) << "the restart leaves the delay alone";
    EXPECT_EQ(MouseZ(), 0) << "the sortie start empties the wheel";
    EXPECT_EQ(MZold, 0);
}

TEST_F(MenuRestart, EnterOnAnotherSortieRepatchesForItsGroup) {
    struct Case {
        const char* name;
        int start, opts, column, cursor;
        std::array<int, 2> keys;  // tapped in the Enter frame, 0 for none
        int wantStart, wantGroup;
    };
    // For "stored sortie 10", cursor 10 in column 1 clamps to 1, so the restart takes code 1. For
    // "stored sortie 20", cursor 20 in column 2 clamps to 11. Each case checks the band against
    // AtollPatch for the group the code belongs to.
    constexpr Case kCases[] = {
        {"same group", 12, 2, 2, 14, {0, 0}, 14, 2},
        {"other group", 12, 2, 3, 23, {0, 0}, 23, 3},
        {"stored sortie 10", 10, 1, 1, 10, {0, 0}, 1, 1},
        {"stored sortie 20", 20, 2, 2, 20, {0, 0}, 11, 2},
        // A column step in the Enter frame must not pair the new column with
        // the old column's code.
        {"column step and Enter", 5, 1, 1, 7, {Key::Right, 0}, 7, 1},
        {"column step back and Enter", 25, 3, 3, 24, {Key::Left, 0}, 24, 3},
        {"row step and Enter", 12, 2, 2, 12, {Key::Down, 0}, 13, 2},
    };
    for (const Case& c : kCases) {
        SetUp();
        SCOPED_TRACE(c.name);
        START = static_cast<Byte>(c.start);
        OPTS = static_cast<Byte>(c.opts);
        OPkey = static_cast<Byte>(c.column);
        STkey = static_cast<Byte>(c.cursor);
        // The expected band is taken before any key is tapped, from the same sentinel terrain the
        // restart will patch.
        const auto zone = PatchedZone(static_cast<Byte>(c.wantGroup));
        for (int key : c.keys) {
            if (key != 0) Tap(key);
        }
        Tap(Key::Enter);
        Frame(6);
        EXPECT_EQ(START, c.wantStart);
        EXPECT_EQ(OPTS, c.wantGroup);
        EXPECT_EQ(OPkey, c.wantGroup);
        EXPECT_EQ(STkey, c.wantStart);
        EXPECT_TRUE(ZoneIs(zone));
        EXPECT_EQ(MENUS, 0);
        EXPECT_EQ(PAUSE, 0);
    }
}

// After the restart closes the menu, the P tapped in the same frame still pauses the game again.
TEST_F(MenuRestart, APauseKeyInTheEnterFrameStillActs) {
    START = OPTS = OPkey = STkey = 1;
    Tap(Key::Enter);
    Tap('P');
    Frame(3);
    EXPECT_EQ(MENUS, 0);
    EXPECT_EQ(PAUSE, 1);
}

// An Enter tapped while the menu was closed starts nothing during those frames. Once the menu
// opens, it restarts on the next frame with whatever code the cursor holds, here 15.
TEST_F(MenuRestart, AStrayEnterRestartsWhenTheMenuNextOpensUnlessTheKeysWereFlushed) {
    START = 12;
    OPTS = OPkey = 2;
    STkey = 15;  // the cursor left where the player last put it
    MENUS = 0;
    PAUSE = 0;
    Tap(Key::Enter);
    Frames(0, 6);
    EXPECT_EQ(START, 12);

    MENUS = 1;  // opened by the overlay pass or scoring, without a flush
    PAUSE = 1;
    Frame(1);
    EXPECT_EQ(START, 15);
    EXPECT_EQ(MENUS, 0);

    // The O key flushes the pending Enter.
    STkey = 17;
    // With O tapped alongside it, the menu stays open through the following frames, and START
    // keeps 15 instead of taking 17.
    Tap(Key::Enter);
    Tap('O');
    Frame(3);
    EXPECT_EQ(MENUS, 1);
    Frames(4, 3);
    EXPECT_EQ(START, 15);
    EXPECT_EQ(MENUS, 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/overlays.h"
#include "hud_fixture.h"

namespace {

using hud_test::Overlays;

class Bookkeeping : public Overlays {
  protected:
    void SetUp() override {
        Overlays::SetUp();
        PAUSE = MENUS = CNTRL = LIVES = SOUNDS = 0;
        STALL.fill(0);
        CRASH = 0;
        ContD = 0;
        Count = 0;
        Tfps = 0;
        CntFR = 0;
        FPS.clear();
        Tmsec = 5000;
    }
    void TearDown() override {
        PAUSE = MENUS = 0;
        Overlays::TearDown();
    }
};

TEST_F(Bookkeeping, PhasesAndCounterAdvanceEveryFramePausedOrNot) {
    Cont6 = 4;
    Cont9 = 8;
    Count = 100;
    int six = 4, nine = 8;
    for (int frame = 1; frame <= 700; ++frame) {
        // Half of the run paused, the pause toggling at odd moments.
        PAUSE = (frame / 37) % 2;
        TextOver();
        six = (six + 1) % 7;
        nine = (nine + 1) % 10;
        ASSERT_EQ(Cont6, six) << frame;
        ASSERT_EQ(Cont9, nine) << frame;
        ASSERT_EQ(Count, 100 + frame) << frame;
    }
}

TEST_F(Bookkeeping, TheMenuOpensPausedOnFrame33AfterTheTitleWindow) {
    struct Case {
        int countAtEntry;  // canvas paints of the title window before PLAY
        int menuFrame;     // flight frame that opens the menu; 0 for none
    };
    const Case cases[] = {{0, 33}, {10, 23}, {32, 1}, {33, 0}, {500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countAtEntry);
        Count = c.countAtEntry;
        MENUS = PAUSE = 0;
        int opened = 0;
        for (int frame = 1; frame <= 60 && opened == 0; ++frame) {
            TextOver();
            if (MENUS != 0) {
                opened = frame;
                EXPECT_EQ(PAUSE, 1);
            }
        }
        EXPECT_EQ(opened, c.menuFrame);
    }
}

TEST_F(Bookkeeping, TheOpeningFramePausesTheEnginesWithoutABanner) {
    Count = 32;
    ResumeChannel(ChanOne);
    ResumeChannel(ChanTwo);
    TextOver();
    EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Paused);
    EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Paused);
    for (const auto& t : Texts()) EXPECT_NE(t.text, "PAUSE");
}

// Frames counted in one window of the readout, with the clock read at the
// refresh that closes it.
std::string ReadoutAfter(int framesInWindow) {
    Tmsec = 1000;
    TextOver();  // the first refresh opens the window
    for (int i = 0; i < framesInWindow; ++i) {
        Tmsec = 1000 + 999 * i / std::max(1, framesInWindow - 1);
        TextOver();
    }
    Tmsec = 2000;
    TextOver();
    return FPS;
}

TEST_F(Bookkeeping, ReadoutShowsTheFramesOfEachSecond) {
    struct Case {
        int frames;
        const char* shown;
    };
    // A steady 60 Hz counts 59 in a window, as the refresh is not counted.
    const Case cases[] = {{59, "60"}, {58, "58"}, {61, "61"}, {0, "0"}};
    for (const Case& c : cases) {
        Tfps = 0;
        CntFR = 0;
        EXPECT_EQ(ReadoutAfter(c.frames), c.shown) << c.frames;
    }
}

TEST_F(Bookkeeping, ReadoutIsEmptyUntilTheFirstRefreshWhichShowsNothingCounted) {
    Tmsec = 999;
    TextOver();
    EXPECT_EQ(FPS, "");
    EXPECT_EQ(CntFR, 1);
    Tfps = 0;
    CntFR = 0;
    Tmsec = 1000;
    TextOver();
    EXPECT_EQ(FPS, "0");
    EXPECT_EQ(Tfps, 1000);
    EXPECT_EQ(CntFR, 0);
}

TEST_F(Bookkeeping, APauseLandsInTheFirstRefreshAfterIt) {
    // 60 Hz: a refresh, 30 frames, then ten seconds paused with the dynamics'
    // clock standing still, then the first unpaused frame.
    Tmsec = 10000;
    TextOver();
    for (int i = 1; i <= 30; ++i) {
        Tmsec = 10000 + i * 16;
        TextOver();
    }
    for (int i = 0; i < 600; ++i) TextOver();
    EXPECT_EQ(FPS, "0");
    Tmsec = 10000 + 480 + 10000 + 16;
    TextOver();
    EXPECT_EQ(FPS, "630");
}

TEST_F(Bookkeeping, TheReadoutWindowRunsAcrossTheClocksWrap) {
    Tfps = 2147483547;  // 100 ms before the clock wraps
    CntFR = 5;
    Tmsec = static_cast<int>(static_cast<unsigned>(Tfps) + 201u);
    TextOver();
    EXPECT_EQ(CntFR, 6) << "201 ms later: counted, not refreshed";
    EXPECT_EQ(Tfps, 2147483547);
    Tmsec = static_cast<int>(static_cast<unsigned>(Tfps) + 1000u);
    TextOver();
    EXPECT_EQ(FPS, "6");
    EXPECT_EQ(Tfps, Tmsec);
}

TEST_F(Bookkeeping, SoundsAreResumedAfterThePauseInTheSameFrame) {
    // A crash found in the frame that lifted a pause: paused, then resumed,
    // and paused again by the next frame.
    PLANS = 1;
    PAUSE = 1;
    SOUNDS = 1;
    CRASH = 2;
    TextOver();
    EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Playing);
    EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Playing);
    EXPECT_EQ(SOUNDS, 0);
    TextOver();
    EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Paused);
    EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Paused);
    CRASH = 0;
    PAUSE = 0;
}

TEST_F(Bookkeeping, DrawsOverTheWholeScreen) {
    Screen(1920, 1080);
    TextOver();
    bool viewport = false;
    for (const auto& c : driver.calls) {
        if (c.op == "SetViewport") {
            EXPECT_EQ(c.args, (std::vector<float>{0, 0, 1920, 1080}));
            viewport = true;
        }
    }
    EXPECT_TRUE(viewport);
}

}  // namespace

/*
 * Tests start-up: which routine each screen runs, that Finish stops all eleven sound channels and
 * exits with status zero, and that StartUp prepares files, driver, seed, pictures, sounds, tables
 * and modes in a fixed order. The order test swaps in a clock source and a display-mode source;
 * the first call to each is treated as a checkpoint that records, through Check, what start-up
 * should already have done. The recorded problems are printed in a child process, and its exit
 * status carries the verdict. A RandomScript logs random draws so the test can see that start-up
 * only seeds.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "frontend/designer.h"
#include "frontend/peaks.h"
#include "frontend/screen_selection.h"
#include "frontend/screen_width.h"
#include "frontend/sensitivity.h"
#include "frontend/title.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_source.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/image.h"
#include "random_script.h"
#include "render/glodd2d.h"

namespace {

using test_support::DrawCall;
using test_support::DrawKind;
using test_support::RandomScript;

TEST(Startup, EachScreenRunsItsOwnRoutine) {
    struct Case {
        Screen screen;
        ScreenRoutine routine;
    };
    const Case cases[] = {
        {Screen::Title, TitleChoices},
        {Screen::Resolution, ScreenSelection},
        {Screen::WidthNotice, ScreenWidth},
        {Screen::Flight, FullScreen},
        {Screen::Designer, BuildPlane},
        {Screen::Peaks, PeakHeights},
        {Screen::Sensitivity, Adjustments},
    };
    // Streaming the screen as an int labels whichever case fails.
    for (const Case& c : cases) {
        EXPECT_EQ(RoutineOf(c.screen), c.routine) << static_cast<int>(c.screen);
    }
    // ShutDown has no entry in the table, so RoutineOf must give null for it.
    EXPECT_EQ(RoutineOf(Screen::ShutDown), nullptr);
}

// Shut-down ends the process, so its effects are read in a child process by
// a handler that runs as the process exits.
TEST(StartupDeathTest, FinishStopsAllElevenChannelsAndEndsWithStatusZero) {
    // The threadsafe style starts the child by re-running the test binary, so the child begins
    // from fresh process state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RegisterEmbeddedFiles();
            LoadSounds();
            // Before any flight: engines paused, a motor playing, the ticker
            // cued, the rest idle.
            PlaySound(RadialSnd, ChanOne);
            PauseChannel(ChanOne);
            ResumeChannel(ChanEight);
            PlaySound(Popping, ChanFour);
            std::atexit([] {
                // The handler counts channels in the Stopped state, adding one per true
                // comparison; a single channel left playing would print "10 of 11" and fail the
                // match.
                int stopped = 0;
                for (Channel c : {ChanOne, ChanTwo, ChanThree, ChanFour, ChanFive, ChanSix,
                                  ChanSeven, ChanEight, ChanNine, ChanTen, ChanEleven}) {
                    stopped += InspectChannel(c).state == ChannelState::Stopped;
                }
                std::fprintf(stderr, "%d of 11 channels stopped\n", stopped);
            });
            Finish();
        },
        testing::ExitedWithCode(0), "11 of 11 channels stopped");
}

// What start-up had done by the time it asked something of the outside
// world; a start-up run in the wrong order shows here.
std::vector<std::string> g_problems;

// Failures are collected rather than asserted because the checks run inside a child process, which
// reports only through stderr and its exit status.
void Check(bool ok, const std::string& what) {
    if (!ok) g_problems.push_back(what);
}

// The clock returns this same value on every call, so the single Seed call that DisplayModes
// expects must carry exactly this number.
constexpr int kClock = 424242;
// Points at the RandomScript local to StartUpAndCheck while it runs, so the sources can read the
// draw log.
RandomScript* g_random = nullptr;

// The first MilliSecs call is treated as the moment start-up seeds its random numbers; asked_
// limits the checks to that call.
class SeedClock final : public ClockSource {
  public:
    int MilliSecs() override {
        if (!asked_) {
            asked_ = true;
            // Seeding: the embedded files and the drawing driver come first;
            // no image exists before centred handles are on.
            Check(!EmbeddedFile("Grafix/WING.png").empty(), "files registered before the seed");
            Check(GetGraphicsDriver() == GLOdd2DDriver(), "screen-transform driver selected");
            Check(DefaultGraphicsFlags() == 2, "default graphics flags 2");
            Check(!NavPlane && !AutoMidHandleEnabled(), "no image and no centred handles yet");
            Check(g_random->Calls().empty(), "nothing drawn before the seed");
        }
        return kClock;
    }
    // Delay returns at once, so no wait inside start-up blocks the test.
    void Delay(int) override {}

  private:
    bool asked_ = false;
};

// Modes is expected to be asked for before Desktop; asked_ records that Modes has run so Desktop
// can detect the wrong order.
class DisplayModes final : public DisplayModeSource {
  public:
    std::vector<GraphicsMode> Modes() override {
        if (!asked_) {
            asked_ = true;
            // Counting the modes: every image, sound and table is made.
            Check(g_random->Calls() == std::vector<DrawCall>{{DrawKind::Seed, kClock}},
                  "seeded from the clock, nothing drawn");
            Check(NavPlane && NavPlane->width == 512 && NavPlane->height == 128 &&
                      NavPlane->flags == 15,
                  "NavPlane 512 x 128, flags 15");
            // 256 and 64 are half of 512 and 128, which shows centred handles were on when
            // NavPlane was made.
            Check(NavPlane && NavPlane->handle_x == 256 && NavPlane->handle_y == 64,
                  "NavPlane's handle at its centre");
            Check(NavPlane && NavPlane->Pixels(0).Empty(), "NavPlane without pixels");
            Check(PropAnim && PropAnim->FrameCount() == 8 && Title.has_value(),
                  "the last picture and the title picture loaded");
            int r = -1, g = -1, b = -1;
            GetMaskColor(r, g, b);
            Check(r == 0 && g == 0 && b == 0, "black mask colour after the pictures");
            Check(ChanEleven.id >= 0 && InspectChannel(ChanOne).state == ChannelState::Cued,
                  "channels made, the engine cued");
            // The tables are zero before BuildTables runs, so these two entries show that it has
            // run.
            Check(SinT[90] == 1 && CosT[180] == -1, "tables built");
        }
        // Five modes are reported, yet start-up is expected to end with 1920 x 1080 and NUM at 2,
        // so it must not keep every one of them.
        return {{2560, 1440, 24, 60},
                {1920, 1080, 24, 60},
                {1024, 768, 24, 60},
                {1280, 1024, 24, 60},
                {800, 600, 24, 60}};
    }
    std::optional<GraphicsMode> Desktop() override {
        if (!asked_) Check(false, "the mode count comes before the mode list");
        // Building the mode list: the arrays take every reported mode.
        Check(WID.size() == 5 && HGT.size() == 5 && DEP.size() == 5, "mode arrays of 5");
        return GraphicsMode{1920, 1080, 24, 60};
    }

  private:
    bool asked_ = false;
};

void StartUpAndCheck() {
    RandomScript random;
    g_random = &random;
    // Both sources must be in place before StartUp, because it calls them during its own steps.
    SetClockSource(std::make_unique<SeedClock>());
    SetDisplayModeSource(std::make_unique<DisplayModes>());
    // A screen size the preferences might have stored gives way to the
    // largest accepted mode.
    GW = 1024;
    GH = 768;
    const Screen first = StartUp();
    Check(first == Screen::Title, "the title window first");
    Check(GW == 1920 && GH == 1080 && Gdepth == 24, "the largest accepted mode");
    Check(NUM == 2, "three accepted modes");
    // One recorded call means the seed alone; any draw would add another entry.
    Check(random.Calls().size() == 1, "start-up draws no random number");
    for (const std::string& p : g_problems) std::fprintf(stderr, "start-up: %s\n", p.c_str());
    // std::_Exit skips atexit handlers and static destructors, so the status is 0 exactly when no
    // check failed.
    std::_Exit(g_problems.empty() ? 0 : 1);
}

TEST(StartupDeathTest, StartUpPreparesEverythingInItsOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern matches any output, so only the exit code decides; the printed problems
    // show up in the failure message.
    EXPECT_EXIT(StartUpAndCheck(), testing::ExitedWithCode(0), "");
}

}  // namespace

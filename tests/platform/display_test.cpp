/*
 * Tests display-mode queries and the frame pacer without a real display. A FakeModes source is
 * installed for each test in place of the system's mode list and desktop mode, and it counts how
 * often it is asked. This lets the tests check when the list is kept and the order in which
 * ChooseFullScreenMode prefers modes. The frame-pacer tests run on simulated time: they advance a
 * time point by simulated work and by what WaitAfterFrame returns, then check the presentation
 * times.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display_source.h"
#include "platform/frame_pacer.h"

namespace {

class FakeModes final : public DisplayModeSource {
  public:
    std::vector<GraphicsMode> modes;
    std::optional<GraphicsMode> desktop;
    // Counts Modes() calls, to show when the list is kept.
    int asked = 0;
    std::vector<GraphicsMode> Modes() override {
        ++asked;
        return modes;
    }
    std::optional<GraphicsMode> Desktop() override { return desktop; }
};

class DisplayModes : public ::testing::Test {
  protected:
    FakeModes* fake = nullptr;
    // The raw pointer stays usable while the fake is installed; a later SetUp replaces both.
    void SetUp() override {
        auto source = std::make_unique<FakeModes>();
        fake = source.get();
        SetDisplayModeSource(std::move(source));
    }
    void TearDown() override { SetDisplayModeSource(nullptr); }
};

TEST_F(DisplayModes, ListComesFromTheSourceInItsOrder) {
    fake->modes = {
        {1024, 768, 16, 60}, {1280, 800, 32, 60}, {1280, 800, 32, 75}, {2560, 1600, 32, 60}};
    fake->desktop = GraphicsMode{2560, 1600, 32, 144};
    EXPECT_EQ(CountGraphicsModes(), 4);
    const auto modes = GraphicsModes();
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes[0].depth, 16);
    EXPECT_EQ(modes[2].hertz, 75);
    EXPECT_EQ(DesktopWidth(), 2560);
    EXPECT_EQ(DesktopHeight(), 1600);
    EXPECT_EQ(DesktopDepth(), 32);
    // The desktop's 144 Hz is not passed on: the rate is reported as 60.
    EXPECT_EQ(DesktopHertz(), 60) << "always reported as 60";
}

TEST_F(DisplayModes, NoKnownDisplay) {
    EXPECT_EQ(CountGraphicsModes(), 0);
    EXPECT_TRUE(GraphicsModes().empty());
    // With no modes known, the desktop width falls back to 640.
    EXPECT_EQ(DesktopWidth(), 640);
    EXPECT_EQ(DesktopHertz(), 60);
}

TEST_F(DisplayModes, TheSystemIsAskedForItsModesOnceAndAgainOnlyWhileItHasNone) {
    EXPECT_EQ(CountGraphicsModes(), 0);
    EXPECT_EQ(CountGraphicsModes(), 0);
    // Each empty answer is asked for again.
    EXPECT_EQ(fake->asked, 2) << "an empty list is asked for again";

    fake->modes = {{1920, 1080, 24, 60}, {1280, 1024, 24, 60}};
    EXPECT_EQ(CountGraphicsModes(), 2);
    // Changes made after the list is kept are not seen.
    fake->modes.push_back({1024, 768, 24, 60});  // the system's answer would change
    EXPECT_EQ(GraphicsModes().size(), 2u);
    EXPECT_EQ(CountGraphicsModes(), 2);
    // Choosing uses the kept list, so the count stays at 3.
    EXPECT_TRUE(ChooseFullScreenMode(1920, 1080, 24, 60));
    EXPECT_EQ(fake->asked, 3) << "the list it gave is kept";
}

TEST_F(DisplayModes, FullScreenModeBestMatchingDepthAndRefreshRate) {
    struct Case {
        const char* what;
        std::vector<GraphicsMode> modes;
        int hertz;  // asked for 1920 x 1080 at 24 bits
        std::optional<GraphicsMode> want;
    };
    const GraphicsMode other{1280, 1024, 24, 60};
    // Preference, traced through the cases: the size must match exactly, then the depth asked for
    // wins, then the rate nearest the one asked for. A tie goes to the faster rate; for example,
    // 59 and 61 are both 1 away from 60, so 61 wins. A rate of 0 ranks after every known rate.
    const Case cases[] = {
        {"a 144 Hz desktop still offers 60 Hz",
         {{1920, 1080, 24, 144},
          {1920, 1080, 24, 120},
          {1920, 1080, 24, 60},
          other,
          {1920, 1080, 24, 75}},
         60,
         GraphicsMode{1920, 1080, 24, 60}},
        {"no 60 Hz mode: the nearest rate",
         {{1920, 1080, 24, 144}, {1920, 1080, 24, 75}, {1920, 1080, 24, 120}},
         60,
         GraphicsMode{1920, 1080, 24, 75}},
        {"equally near: the faster",
         {{1920, 1080, 24, 59}, {1920, 1080, 24, 61}},
         60,
         GraphicsMode{1920, 1080, 24, 61}},
        {"the depth asked for before the rate",
         {{1920, 1080, 16, 60}, {1920, 1080, 24, 75}},
         60,
         GraphicsMode{1920, 1080, 24, 75}},
        {"an unknown rate last",
         {{1920, 1080, 24, 0}, {1920, 1080, 24, 144}},
         60,
         GraphicsMode{1920, 1080, 24, 144}},
        {"only an unknown rate", {{1920, 1080, 24, 0}}, 60, GraphicsMode{1920, 1080, 24, 0}},
        {"the size is not listed", {other, {1920, 1200, 24, 60}}, 60, std::nullopt},
    };
    for (const Case& c : cases) {
        // Calling SetUp again gives each case a fresh source, so no list from an earlier case is
        // kept.
        SetUp();
        fake->modes = c.modes;
        const auto got = ChooseFullScreenMode(1920, 1080, 24, c.hertz);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->depth, c.want->depth) << c.what;
            EXPECT_EQ(got->hertz, c.want->hertz) << c.what;
            EXPECT_EQ(got->width, 1920) << c.what;
            EXPECT_EQ(got->height, 1080) << c.what;
        }
    }
}

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// Presents frames whose work and swap take `frameMs` each, sleeping as the
// pacer says; returns the times at which frames were presented.
std::vector<double> PresentFrames(double frameMs, int frames, double stallAt = -1,
                                  double stallMs = 0) {
    // One period is 1'000'000'000 / 60 = 16'666'666 ns.
    FramePacer pacer(std::chrono::nanoseconds(1'000'000'000 / 60));
    Clock::time_point now{};
    std::vector<double> presented;
    for (int i = 0; i < frames; ++i) {
        // Simulated work and swap take frameMs, plus stallMs on the frame whose index equals
        // stallAt.
        now += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::milli>(frameMs + (i == stallAt ? stallMs : 0.0)));
        presented.push_back(
            std::chrono::duration<double, std::milli>(now.time_since_epoch()).count());
        // The next frame's work starts only after the wait the pacer asks for.
        now += pacer.WaitAfterFrame(now);
    }
    return presented;
}

TEST(FramePacer, HoldsSixtyFramesPerSecond) {
    struct Case {
        double frameMs;
        const char* what;
    };
    const Case cases[] = {
        {0.5, "no vertical sync"}, {6.94, "a 144 Hz display"}, {16.0, "just under a frame"}};
    for (const auto& c : cases) {
        // 121 frames give 119 intervals from t[1] to the last frame: 119 x 16.667 = 1983.33 ms.
        const auto t = PresentFrames(c.frameMs, 121);
        // The first frame waits a whole period, not knowing how long frames take.
        EXPECT_NEAR(t.back() - t[1], 119 * 1000.0 / 60, 0.01) << c.what << ": 60 frames a second";
        for (std::size_t i = 1; i < t.size(); ++i) {
            // 16.6 is the period of 16.667 ms less a little slack for rounding.
            ASSERT_GE(t[i] - t[i - 1], 16.6) << c.what << " frame " << i;
        }
    }
}

// Frames presented on a display whose vertical blank paces them: each frame
// starts when the pacer lets it, takes `workMs`, and is shown at the next
// blank. Returns how many frames waited more than one blank after the last.
int BlanksSkipped(double refreshHz, double workMs, int frames) {
    FramePacer pacer(std::chrono::nanoseconds(1'000'000'000 / 60));
    // One blank lasts 1000 / refreshHz ms, for example 16.584 ms at 60.3 Hz.
    const double blank = 1000.0 / refreshHz;
    auto at = [](double ms) {
        return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double, std::milli>(ms));
    };
    double start = 0, shown = 0;
    int skipped = 0;
    for (int i = 0; i < frames; ++i) {
        // The frame is shown at the first blank at or after its work ends. The 1e-9 keeps an end
        // that falls exactly on a blank from rounding up a whole blank. Example: at 60 Hz, with
        // start 0 and 2 ms of work, ceil(0.12) = 1 gives 16.667.
        const double next = std::ceil((start + workMs) / blank - 1e-9) * blank;
        // The first frames settle in: the pacer does not yet know the rhythm.
        if (i > 3 && next - shown > 1.5 * blank) ++skipped;
        shown = next;
        // The next frame starts when the pacer's wait, counted from the moment of showing, ends.
        start = shown +
                std::chrono::duration<double, std::milli>(pacer.WaitAfterFrame(at(shown))).count();
    }
    return skipped;
}

TEST(FramePacer, FollowsADisplayRefreshingAtAboutSixtyWithoutSkippingBlanks) {
    // A "60 Hz" mode is seldom exactly 60: over ten minutes of frames the
    // pacer must neither hold a frame past its blank nor slow the game.
    for (double hz : {60.0, 60.3, 59.94}) {
        for (double work : {2.0, 12.0}) {
            EXPECT_EQ(BlanksSkipped(hz, work, 36000), 0) << hz << " Hz, " << work << " ms";
        }
    }
}

TEST(FramePacer, NeverSlowsSlowFramesAndDoesNotRushAfterAStall) {
    const auto slow = PresentFrames(20.0, 50);
    // Frames of 20 ms are longer than a period, so the pacer adds no wait: 48 intervals x 20 = 960
    // ms.
    EXPECT_NEAR(slow.back() - slow[1], 48 * 20.0, 0.01);

    // A 500 ms stall at frame 10; from frame 12 on, frames must still keep a full period apart
    // rather than hurry to catch up.
    const auto stalled = PresentFrames(1.0, 40, 10, 500);
    for (std::size_t i = 12; i < stalled.size(); ++i) {
        EXPECT_GE(stalled[i] - stalled[i - 1], 16.6) << "frame " << i;
    }
}

}  // namespace

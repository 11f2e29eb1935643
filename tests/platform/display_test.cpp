#include "platform/display.h"

#include <gtest/gtest.h>

#include "platform/display_source.h"
#include "platform/frame_pacer.h"

namespace {

class FakeModes final : public DisplayModeSource {
  public:
    std::vector<GraphicsMode> modes;
    std::optional<GraphicsMode> desktop;
    std::vector<GraphicsMode> Modes() override { return modes; }
    std::optional<GraphicsMode> Desktop() override { return desktop; }
};

class DisplayModes : public ::testing::Test {
  protected:
    FakeModes* fake = nullptr;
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
    EXPECT_EQ(DesktopHertz(), 60) << "always reported as 60";
}

TEST_F(DisplayModes, NoKnownDisplay) {
    EXPECT_EQ(CountGraphicsModes(), 0);
    EXPECT_TRUE(GraphicsModes().empty());
    EXPECT_EQ(DesktopWidth(), 640);
    EXPECT_EQ(DesktopHertz(), 60);
}

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// Presents frames whose work and swap take `frameMs` each, sleeping as the
// pacer says; returns the times at which frames were presented.
std::vector<double> PresentFrames(double frameMs, int frames, double stallAt = -1,
                                  double stallMs = 0) {
    FramePacer pacer(std::chrono::nanoseconds(1'000'000'000 / 60));
    Clock::time_point now{};
    std::vector<double> presented;
    for (int i = 0; i < frames; ++i) {
        now += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::milli>(frameMs + (i == stallAt ? stallMs : 0.0)));
        presented.push_back(
            std::chrono::duration<double, std::milli>(now.time_since_epoch()).count());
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
        const auto t = PresentFrames(c.frameMs, 121);
        // The first frame waits a whole period, not knowing how long frames take.
        EXPECT_NEAR(t.back() - t[1], 119 * 1000.0 / 60, 0.01) << c.what << ": 60 frames a second";
        for (std::size_t i = 1; i < t.size(); ++i) {
            ASSERT_GE(t[i] - t[i - 1], 16.6) << c.what << " frame " << i;
        }
    }
}

TEST(FramePacer, NeverSlowsSlowFramesAndDoesNotRushAfterAStall) {
    const auto slow = PresentFrames(20.0, 50);
    EXPECT_NEAR(slow.back() - slow[1], 48 * 20.0, 0.01);

    const auto stalled = PresentFrames(1.0, 40, 10, 500);
    for (std::size_t i = 12; i < stalled.size(); ++i) {
        EXPECT_GE(stalled[i] - stalled[i - 1], 16.6) << "frame " << i;
    }
}

}  // namespace

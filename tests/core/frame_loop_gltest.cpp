#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "frontend/title.h"
#include "platform/input.h"
#include "platform/input_source.h"
#include "platform/toolkit.h"
#include "platform/toolkit_script.h"

namespace {

// What one flight frame left behind, read when its flip gathers the input.
struct FrameRecord {
    int count;
    float tt;
    int pause;
    int cont6;
};

// Records every frame and raises one event once the script says so.
class ScriptedFlight final : public InputSource {
  public:
    enum class Event { Escape, Terminate };
    ScriptedFlight(std::vector<FrameRecord>* frames, Event event, int afterFrames)
        : frames_(frames), event_(event), afterFrames_(afterFrames) {}
    void Pump(InputState& state) override {
        // The entry's own flips (a new display starts black) come before the
        // first frame, while Count is still at the 0 that PLAY set.
        if (Count == 0) return;
        frames_->push_back({Count, TT, PAUSE, Cont6});
        const int frame = static_cast<int>(frames_->size());
        if (event_ == Event::Terminate && frame == afterFrames_) state.TerminateRequested();
        // After a terminate request Esc follows, so a loop that ignored the
        // request would still end, at the title window.
        if (frame == afterFrames_ || (event_ == Event::Terminate && frame > afterFrames_)) {
            state.KeyPressed(Key::Escape, false);
            state.KeyReleased(Key::Escape);
        }
    }
    void MovePointer(int, int) override {}

  private:
    std::vector<FrameRecord>* frames_;
    Event event_;
    int afterFrames_;
};

class FrameLoop : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { StartUp(); }

    void SetUp() override {
        GW = 1024;
        GH = 768;
        Gdepth = 24;
        QUITS = 0;  // PLAY after a fresh title window
        Count = 0;
        PAUSE = 0;
    }
    void TearDown() override { SetInputSource(nullptr); }
};

TEST_F(FrameLoop, WhilePausedEveryFrameRunsButDynamics) {
    // Frame 33 opens the options menu with the game paused; Esc comes later.
    std::vector<FrameRecord> frames;
    SetInputSource(std::make_unique<ScriptedFlight>(&frames, ScriptedFlight::Event::Escape, 45));
    ASSERT_EQ(FullScreen(), Screen::Title);
    ASSERT_GE(frames.size(), 45u);

    for (std::size_t i = 1; i < frames.size(); ++i) {
        const FrameRecord& was = frames[i - 1];
        const FrameRecord& now = frames[i];
        SCOPED_TRACE(now.count);
        EXPECT_EQ(now.count, was.count + 1) << "the frame counter advances every frame";
        EXPECT_EQ(now.cont6, (was.cont6 + 1) % 7) << "so does the frame phase";
        if (now.count <= 33) {
            // Dynamics runs before the overlay pass pauses the game in frame 33.
            EXPECT_GT(now.tt, was.tt);
        } else {
            EXPECT_EQ(now.pause, 1);
            EXPECT_EQ(now.tt, was.tt) << "no dynamics step while paused";
        }
    }
    // Esc is looked at on frame phase 0 only: the last flipped frame handed
    // phase 0 to the frame that left, which was never flipped.
    EXPECT_LE(frames.size(), 45u + 7u);
    EXPECT_EQ(frames.back().cont6, 0);
}

TEST_F(FrameLoop, ADisplayThatCannotOpenLeadsBackToTheTitleWindowWhichSaysWhy) {
    GW = 0;
    std::vector<FrameRecord> frames;
    SetInputSource(std::make_unique<ScriptedFlight>(&frames, ScriptedFlight::Event::Escape, 1));
    testing::internal::CaptureStderr();
    EXPECT_EQ(FullScreen(), Screen::Title);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Brezlin: flight cannot start: no display of 0 x 768\n");
    EXPECT_TRUE(frames.empty()) << "no frame ran";

    // The title window opens with the reason over it.
    bool shown = false;
    SetWaitHook([&] {
        shown = static_cast<bool>(FindGadget("Flight cannot start: no display of 0 x 768"));
        ClickCloseBox(WindowOf(FindGadget("PLAY")));
    });
    EXPECT_EQ(TitleChoices(), Screen::ShutDown);
    SetWaitHook({});
    EXPECT_TRUE(shown);
}

TEST_F(FrameLoop, TerminateRequestDuringFlightEndsAtTheNextFrame) {
    // A terminate request stays for the rest of the process, so the flight
    // runs in a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<FrameRecord> frames;
            SetInputSource(
                std::make_unique<ScriptedFlight>(&frames, ScriptedFlight::Event::Terminate, 3));
            const bool shutDown = FullScreen() == Screen::ShutDown;
            std::exit(shutDown && frames.size() == 3 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

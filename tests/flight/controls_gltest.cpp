#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/sounds.h"
#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/input_source.h"

namespace {

// A player who presses Esc in every frame. Each frame's input arrives from
// inside the frame loop, so the stack address at which it arrives measures
// how deep the loop runs.
class EscEveryFrame final : public InputSource {
  public:
    explicit EscEveryFrame(std::vector<std::uintptr_t>* depths) : depths_(depths) {}
    void Pump(InputState& state) override {
        int marker = 0;
        depths_->push_back(reinterpret_cast<std::uintptr_t>(&marker));
        state.KeyPressed(Key::Escape, false);
        state.KeyReleased(Key::Escape);
    }
    void MovePointer(int, int) override {}

  private:
    std::vector<std::uintptr_t>* depths_;
};

TEST(LeavingFlight, FiftyRoundTripsThroughEscKeepTheCallDepth) {
    StartUp();
    // The screen the resolution dialog would pick; a small one draws fast.
    GW = 1024;
    GH = 768;
    Gdepth = 24;
    std::vector<std::vector<std::uintptr_t>> trips;
    for (int trip = 0; trip < 50; ++trip) {
        SCOPED_TRACE(trip);
        QUITS = 0;  // PLAY
        std::vector<std::uintptr_t> depths;
        SetInputSource(std::make_unique<EscEveryFrame>(&depths));
        ChanOne = PlaySound(RadialSnd, ChanOne);
        ASSERT_EQ(FullScreen(), Screen::Title);
        SetInputSource(nullptr);

        EXPECT_EQ(QUITS, 1);
        EXPECT_EQ(PAUSE, 0);
        EXPECT_FLOAT_EQ(NOKEY, 2);
        EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Paused);
        ASSERT_FALSE(depths.empty());
        trips.push_back(depths);
    }
    // Every flight took its input at the same stack depths as the first one.
    for (const auto& depths : trips) EXPECT_EQ(depths, trips.front());
}

}  // namespace

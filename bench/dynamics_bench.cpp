// One flight step of the player and three other aircraft, on an autopilot
// frame (phase 0) and an ordinary one.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/state.h"
#include "flight/dynamics.h"
#include "platform/clock.h"

namespace {

// 16 ms per reading: the step always sees a 60 Hz frame.
class SteadyClock : public ClockSource {
  public:
    int MilliSecs() override { return now_ += 16; }
    void Delay(int ms) override { now_ += ms; }

  private:
    int now_ = 0;
};

void SetUpFlight() {
    SetClockSource(std::make_unique<SteadyClock>());
    PE0 = PB0 = PW0 = PT0 = 100;
    WINGS = 1;
    Variables();
    YT.fill(300);
    RT.fill(0);
    PLANS = 3;
    START = 21;
    WINDS = 20;
    XX = {30000, 20000, 23000, 26000};
    YY = {-300, -200, -225, -250};
    for (int i = 0; i < 4; ++i) {
        XXd[i] = XAd[i] = 270;
        THROT[i] = 50;
        REC[i] = i == 0 ? 0.0f : 2.5f;
        YHT[i] = -YY[i];
    }
    Tmsec = MilliSecs();
}

void BM_DynamicsStep(benchmark::State& state) {
    SetUpFlight();
    Cont6 = static_cast<Byte>(state.range(0));
    for (auto _ : state) {
        Dynamics();
        // Keep the aircraft in the air and at this frame's phase: the
        // benchmark times one step, not a flight.
        YY = {-300, -200, -225, -250};
        benchmark::DoNotOptimize(XX.data());
    }
    SetClockSource(nullptr);
}
BENCHMARK(BM_DynamicsStep)->Arg(0)->Arg(3)->Arg(1);

}  // namespace

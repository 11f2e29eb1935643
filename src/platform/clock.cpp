/*
 * Routes MilliSecs and Delay through one replaceable ClockSource held in a function-local static,
 * which starts as a steady-clock implementation. SetClockSource swaps it, and a null argument
 * restores the default.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

class SystemClock final : public ClockSource {
  public:
    int MilliSecs() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        // The count is cut to its low 32 bits and then read as a signed int, so readings wrap and
        // only differences between them mean anything.
        return static_cast<int>(static_cast<std::uint32_t>(ms));
    }
    void Delay(int ms) override {
        // Zero and negative delays return at once without sleeping.
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

std::unique_ptr<ClockSource>& Source() {
    static std::unique_ptr<ClockSource> source = std::make_unique<SystemClock>();
    return source;
}

}  // namespace

int MilliSecs() {
    return Source()->MilliSecs();
}

void Delay(int ms) {
    Source()->Delay(ms);
}

void SetClockSource(std::unique_ptr<ClockSource> source) {
    Source() = source ? std::move(source) : std::make_unique<SystemClock>();
}

#pragma once

#include <memory>

// The millisecond clock. MilliSecs wraps every ~24 days: subtract with
// MilliSecsBetween, never compare two readings.
int MilliSecs();
void Delay(int ms);

// later − earlier in milliseconds, right across a wrap-around of the clock.
constexpr int MilliSecsBetween(int earlier, int later) {
    return static_cast<int>(static_cast<unsigned>(later) - static_cast<unsigned>(earlier));
}

// Where MilliSecs and Delay come from; tests put a scripted clock here.
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual int MilliSecs() = 0;
    virtual void Delay(int ms) = 0;
};

// Replaces the clock; nullptr goes back to the system clock.
void SetClockSource(std::unique_ptr<ClockSource> source);

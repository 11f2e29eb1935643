#pragma once

#include <chrono>

// Holds presented frames to a steady rate when vertical sync does not (it is
// missing, or the display refreshes faster than the game's 60 frames per
// second): the game counts frames, so a frame must never come early. A frame
// less than 1/32 of a period early follows a display that refreshes a little
// faster than 60 Hz rather than hold it past its vertical blank.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period) : period_(period) {}

    // Called right after a frame was presented at `now`: how long to wait
    // before the next frame may start. A frame that came late is caught up
    // within one period; after a longer stall the rhythm starts afresh
    // rather than rushing frames out.
    Clock::duration WaitAfterFrame(Clock::time_point now);

  private:
    static constexpr int kBlankTolerance = 32;  // parts of a period
    Clock::duration period_;
    Clock::time_point next_{};
    bool started_ = false;
};

#include "platform/frame_pacer.h"

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        next_ = now + period_ + period_;
        return period_;
    }
    if (now < next_) {
        const auto wait = next_ - now;
        // A display's "60 Hz" blank that comes a hair before the schedule
        // sets the rhythm: waiting for the schedule would miss the next blank.
        if (wait <= period_ / kBlankTolerance) {
            next_ = now + period_;
            return Clock::duration::zero();
        }
        next_ += period_;
        return wait;
    }
    next_ = now - next_ > period_ ? now + period_ : next_ + period_;
    return Clock::duration::zero();
}

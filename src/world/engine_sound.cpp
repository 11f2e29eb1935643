#include "world/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "assets/sounds.h"
#include "core/state.h"
#include "platform/audio.h"

namespace {

// Full volume of an engine note, in level flight without turbo.
constexpr float kEngineVolume = 0.125f;
// A descent of 1000 ft/s takes the whole level-flight volume away.
constexpr float kVolumePerClimb = 0.001f;
// The recording's own pitch at a propeller speed of 80 frames/s.
constexpr float kRatePerPropSpeed = 0.0125f;
// A throttle movement of more than this between two phase-0 frames starts
// the engine note again.
constexpr float kThrottleMoved = 3;
// An idle throttle and a propeller at rest, below these.
constexpr float kIdleThrottle = 1;
constexpr float kPropellerAtRest = 2;
// Other aircraft are heard within this horizontal distance, ft, fading out
// toward it and panned by side.
constexpr float kHearingRange = 1000;

}  // namespace

void PlayerEngineSound() {
    const float volume =
        kEngineVolume * std::max(0.0f, 1 - kVolumePerClimb * YYd[0] + static_cast<float>(TURBO));
    SetChannelVolume(ChanOne, volume);
    SetChannelRate(ChanOne, kRatePerPropSpeed * RPd[0]);
    if (std::abs(THROT[0] - THRold[0]) > kThrottleMoved) {
        ResumeChannel(ChanOne);
    } else if (THROT[0] < kIdleThrottle && RPd[0] < kPropellerAtRest) {
        PauseChannel(ChanOne);
    }
    THRold[0] = THROT[0];
}

// Several aircraft in range each set the channel in turn, so the last one in
// loop order is heard. Nothing here pauses it: out of range it keeps the last
// (nearly silent) settings.
void OtherEngineSound(int i) {
    const float away = std::abs(DXX[i]);
    if (away >= kHearingRange) return;
    SetChannelVolume(ChanTwo, kEngineVolume * std::max(0.0f, 1 - away / kHearingRange));
    SetChannelRate(ChanTwo, kRatePerPropSpeed * RPd[i]);
    SetChannelPan(ChanTwo, DXX[i] / kHearingRange);
    if (PAUSE == 0 && CRASH == 0) ResumeChannel(ChanTwo);
}

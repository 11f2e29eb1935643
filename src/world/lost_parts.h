#pragma once

// A flap, main wheel or propeller torn off the player's aircraft is drawn at a
// whole-pixel offset from where it was attached; the offset moves a little in
// every frame while the part is lost.

#include <cstdint>
#include <cstdlib>

#include "platform/bmath.h"

// Display modes are narrower than 2000 px, so a part this far from the
// aircraft is off the screen for good. It stops there, and its offset stays
// far from the integer range however long the sortie lasts.
constexpr std::int32_t kLostPartReach = 8192;

// One frame's move: each step is added in floating point and the sum
// truncated toward zero, so small steps near 0 can leave the part in place.
inline void DriftLostPart(std::int32_t& x, std::int32_t& y, float stepX, float stepY) {
    if (std::abs(x) >= kLostPartReach || std::abs(y) >= kLostPartReach) return;
    x = Int(static_cast<float>(x) + stepX);
    y = Int(static_cast<float>(y) + stepY);
}

// A lost flap or wheel drifts a pixel per frame against the aircraft's
// horizontal travel, and not at all while it stands still.
inline float AgainstTravel(float xSpeed) {
    return xSpeed > 0 ? -1.0f : xSpeed < 0 ? 1.0f : 0.0f;
}

// The flap's and the wheel's vertical step: up at first, then down ever faster
// as the damage counter grows.
inline float FallStep(std::uint8_t damageCount) {
    return -(2.0f - 0.125f * damageCount);
}

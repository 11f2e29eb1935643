#pragma once

// The rule every cloud layer moves an offset by along one axis: a cloud within
// its band drifts, one beyond it jumps back one band width toward the band,
// from the side it left. Jumping by the side the cloud crossed, not by the
// player's direction, keeps a cloud that the wind carried out ahead of a slow
// aircraft from being thrown further out every frame and lost for good.

#include <cmath>

// `halfWidth` is the band's reach either side of 0; exactly at it the cloud
// still drifts. `drift()` gives the offset's change for this pass and is only
// called when the cloud drifts, so a jump draws no random number.
template <typename Drift>
float MoveCloud(float offset, float halfWidth, Drift drift) {
    if (std::fabs(offset) > halfWidth) {
        const float bandWidth = 2 * halfWidth;
        return offset > 0 ? offset - bandWidth : offset + bandWidth;
    }
    return offset + drift();
}

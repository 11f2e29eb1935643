/*
 * Checks MoveCloud against a counting drift callback: an offset within plus or minus halfWidth,
 * edges included, takes one drift, while one beyond the band jumps twice halfWidth toward it
 * without drifting.
 */
#include "world/cloud_wrap.h"

#include <gtest/gtest.h>

namespace {

TEST(CloudWrap, ACloudBeyondItsBandJumpsBackTowardItFromTheSideItLeft) {
    struct Case {
        float offset, halfWidth, want;
        bool drifts;
    };
    constexpr float kDrift = 3;
    // An offset of 10000.5 at half width 10000 lands on -9999.5, while 30000.5 moves only one
    // step, to 10000.5, which is still outside the band.
    constexpr Case kCases[] = {
        {0, 10000, 3, true},
        {10000, 10000, 10003, true},  // on the edge it still drifts
        {-10000, 10000, -9997, true},
        {10000.5f, 10000, -9999.5f, false},
        {-10000.5f, 10000, 9999.5f, false},
        {30000.5f, 10000, 10000.5f, false},  // whole band widths, one per pass
        {5000.5f, 5000, -4999.5f, false},
        {-5000.5f, 5000, 4999.5f, false},
        {7500, 7500, 7503, true},  // the cloud bank's band
        {-7500.5f, 7500, 7499.5f, false},
    };
    for (const Case& c : kCases) {
        int drifts = 0;
        const float moved = MoveCloud(c.offset, c.halfWidth, [&] {
            ++drifts;
            return kDrift;
        });
        EXPECT_EQ(moved, c.want) << c.offset;
        EXPECT_EQ(drifts, c.drifts ? 1 : 0) << c.offset;
    }
}

}  // namespace

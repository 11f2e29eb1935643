/*
 * Tests that CloudParams fills the 24-cloud field (alpha CloudA, width CloudW, height CloudH,
 * positions XCL and YCL, bank XFO) from random draws seeded by the clock at entry. The Clouds
 * fixture installs a FixedClock before each call so a test picks the seed, and clears the clock
 * source in TearDown. One test sweeps 300 seeds for ranges and clamps, one checks that the same
 * clock repeats the field and the later Rand stream, and one scripts every draw to check their
 * order, their bounds and where each value lands.
 */
#include "flight/clouds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/state.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "random_script.h"

namespace {

// Clock whose reading only moves when Delay adds to it, so a caller that waits still sees time
// pass without sleeping.
class FixedClock : public ClockSource {
  public:
    explicit FixedClock(int now) : now_(now) {}
    int MilliSecs() override { return now_; }
    void Delay(int ms) override { now_ += ms; }

  private:
    int now_;
};

class Clouds : public ::testing::Test {
  protected:
    // The clock must be installed before CloudParams runs, since the seed is read from it on
    // entry.
    void At(int now) { SetClockSource(std::make_unique<FixedClock>(now)); }
    // Clearing the source keeps a later test from inheriting this fixed clock.
    void TearDown() override { SetClockSource(nullptr); }
};

// True only for values with no fractional part, which is how whole-number draws for positions and
// banks show up in the float arrays.
bool Whole(float v) {
    return v == std::round(v);
}

}  // namespace

TEST_F(Clouds, FieldStaysWithinItsBounds) {
    int heightCutToWidth = 0;
    int heightRaisedToWidth = 0;
    for (int now = 0; now < 300; ++now) {
        // Slots 12 to 23 are primed with 123 each round so the check below can show CloudParams
        // leaves them alone: only the first 12 clouds draw a bank.
        for (int i = 12; i < 24; ++i) XFO[i] = 123;  // never written
        // Stepping the clock by 7919 ms gives 300 different seeds.
        At(now * 7919);
        CloudParams();
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(testing::Message() << "clock " << now * 7919 << " cloud " << i);
            // Clouds 0 to 15 are far ones, with alpha from 0.5 and width up to 2; clouds 16 to 23
            // are near, with alpha from 0.875 and width up to 2.5.
            const bool far = i < 16;
            ASSERT_GE(CloudA[i], far ? 0.5f : 0.875f);
            ASSERT_LT(CloudA[i], 0.999);
            ASSERT_GE(CloudW[i], 0.5f);
            ASSERT_LE(CloudW[i], far ? 2.0f : 2.5f);
            // Height is held between 0.75 and 1.75 times the width, and because width is at least
            // 0.5 it never falls below 0.375.
            ASSERT_GE(CloudH[i], 0.75f * CloudW[i]);
            ASSERT_LE(CloudH[i], 1.75f * CloudW[i]);
            ASSERT_GE(CloudH[i], 0.75f * 0.5f);
            // Counting exact hits on each bound proves both the cut and the raise happened over
            // the 300 seeds, not merely that draws fell inside the range.
            heightCutToWidth += CloudH[i] == 1.75f * CloudW[i];
            heightRaisedToWidth += CloudH[i] == 0.75f * CloudW[i];
            ASSERT_TRUE(Whole(XCL[i]) && Whole(YCL[i]) && Whole(XFO[i]));
            ASSERT_LE(std::fabs(XCL[i]), 7500);
            ASSERT_LE(std::fabs(YCL[i]), 4000);
            if (i < 12) {
                ASSERT_LE(std::fabs(XFO[i]), 7500);
            } else {
                ASSERT_EQ(XFO[i], 123);
            }
        }
    }
    EXPECT_GT(heightCutToWidth, 0);
    EXPECT_GT(heightRaisedToWidth, 0);
}

TEST_F(Clouds, FieldAndLaterDrawsFollowTheClockAtEntry) {
    At(424242);
    CloudParams();
    const auto widths = CloudW;
    const auto offsets = XCL;
    // The draw after CloudParams shows whether the generator carries on from the clock seed
    // instead of being reseeded elsewhere.
    const int next = Rand(1, 1000000);

    At(424242);
    CloudParams();
    EXPECT_EQ(CloudW, widths);
    EXPECT_EQ(XCL, offsets);
    EXPECT_EQ(Rand(1, 1000000), next);  // the sortie's draws continue from the clock's seed

    // One millisecond later must already give different widths.
    At(424243);
    CloudParams();
    EXPECT_NE(CloudW, widths);
}

TEST_F(Clouds, DrawsComeCloudByCloudInTheirOrderAndLandInTheirPlaces) {
    using namespace test_support;
    // One cloud's scripted values, in the order CloudParams draws them.
    struct Cloud {
        double alpha, width, height;  // the three real draws
        int x, y, bank;               // the whole ones
    };
    std::vector<Cloud> script;
    for (int i = 0; i < 24; ++i) {
        // Baseline values keep each height inside 0.75 to 1.75 times its width, so only the rows
        // changed below get clamped.
        const double low = i < 16 ? 0.5 : 0.875;
        // Heights inside 0.75 to 1.75 times the width stand as drawn.
        script.push_back({low + 0.001 * (i + 1), 1.0 + 0.01 * i, 1.2 + 0.01 * i, 300 * i - 7000,
                          4000 - 333 * i, 625 * i - 7500});
    }
    // The worked clamps: a far cloud 0.6 wide drawing 1.5 is cut to 1.05; a
    // near one 2.2 wide drawing 1.2 is raised to 1.65; a far one 0.5 wide can
    // reach no more than 0.875.
    script[0].width = 0.6, script[0].height = 1.5;
    script[16].width = 2.2, script[16].height = 1.2;
    // This is the largest double below 2, inside the far range of 0.75 to 2; 1.75 times a width of
    // 0.5 cuts it to 0.875.
    script[3].width = 0.5, script[3].height = std::nextafter(2.0, 0.0);
    // The largest draw short of 0.999 must not be stored as 0.999 or above.
    script[1].alpha = std::nextafter(0.999, 0.0);

    RandomScript random;
    // The first recorded call is the seed, equal to the 86400 reading the clock gives at entry.
    std::vector<DrawCall> want = {{DrawKind::Seed, 86400}};
    for (int i = 0; i < 24; ++i) {
        const Cloud& c = script[i];
        const double low = i < 16 ? 0.5 : 0.875;
        const double largest = i < 16 ? 2 : 2.5;
        // Each cloud hands five values, alpha, width, height, x and y, and a sixth, its bank, only
        // when i is below 12.
        random.Hand({c.alpha, c.width, c.height, double(c.x), double(c.y)});
        want.push_back({DrawKind::Real, low, 0.999});
        want.push_back({DrawKind::Real, 0.5, largest});
        // The height is drawn against the width cap, not against the width itself, so the clamp to
        // the width happens after the draw.
        want.push_back({DrawKind::Real, 0.75, largest});
        want.push_back({DrawKind::Whole, -7500, 7500});
        want.push_back({DrawKind::Whole, -4000, 4000});
        if (i < 12) {
            random.Hand(c.bank);
            want.push_back({DrawKind::Whole, -7500, 7500});
        }
    }
    XFO.fill(123);
    At(86400);
    CloudParams();
    EXPECT_EQ(random.Calls(), want);

    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const Cloud& c = script[i];
        // Cloud 1 is checked by bounds below instead, because its alpha may round to 0.999 when
        // cast to float.
        if (i != 1) {
            EXPECT_FLOAT_EQ(CloudA[i], static_cast<float>(c.alpha));
        }
        EXPECT_FLOAT_EQ(CloudW[i], static_cast<float>(c.width));
        // Clouds 0, 3 and 16 are the clamped ones and are checked against their worked values
        // after the loop.
        if (i != 0 && i != 3 && i != 16) {
            EXPECT_FLOAT_EQ(CloudH[i], static_cast<float>(c.height));
        }
        EXPECT_EQ(XCL[i], c.x);
        EXPECT_EQ(YCL[i], c.y);
        EXPECT_EQ(XFO[i], i < 12 ? c.bank : 123);
    }
    // 1.75 × 0.6 = 1.05, 0.75 × 2.2 = 1.65 and 1.75 × 0.5 = 0.875.
    EXPECT_FLOAT_EQ(CloudH[0], 1.05f);
    EXPECT_FLOAT_EQ(CloudH[16], 1.65f);
    EXPECT_FLOAT_EQ(CloudH[3], 0.875f);
    // Strictly below 0.999 yet above 0.99899 shows the stored alpha was lowered only as far as
    // needed.
    EXPECT_LT(CloudA[1], 0.999);
    EXPECT_GT(CloudA[1], 0.99899);
}

#include "flight/clouds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/state.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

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
    void At(int now) { SetClockSource(std::make_unique<FixedClock>(now)); }
    void TearDown() override { SetClockSource(nullptr); }
};

bool Whole(float v) {
    return v == std::round(v);
}

}  // namespace

TEST_F(Clouds, FieldStaysWithinItsBounds) {
    int heightCutToWidth = 0;
    int heightRaisedToWidth = 0;
    for (int now = 0; now < 300; ++now) {
        for (int i = 12; i < 24; ++i) XFO[i] = 123;  // never written
        At(now * 7919);
        CloudParams();
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(testing::Message() << "clock " << now * 7919 << " cloud " << i);
            const bool far = i < 16;
            ASSERT_GE(CloudA[i], far ? 0.5f : 0.875f);
            ASSERT_LE(CloudA[i], 0.999f);
            ASSERT_GE(CloudW[i], 0.5f);
            ASSERT_LE(CloudW[i], far ? 2.0f : 2.5f);
            ASSERT_GE(CloudH[i], 0.75f * CloudW[i]);
            ASSERT_LE(CloudH[i], 1.75f * CloudW[i]);
            ASSERT_GE(CloudH[i], 0.75f * 0.5f);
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
    const int next = Rand(1, 1000000);

    At(424242);
    CloudParams();
    EXPECT_EQ(CloudW, widths);
    EXPECT_EQ(XCL, offsets);
    EXPECT_EQ(Rand(1, 1000000), next);  // the sortie's draws continue from the clock's seed

    At(424243);
    CloudParams();
    EXPECT_NE(CloudW, widths);
}

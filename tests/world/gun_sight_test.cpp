// The aircraft gun sight: where the aim dots of the other aircraft land, which
// aircraft get none, and the drawing state the sight leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bmath.h"
#include "scenery_fixture.h"
#include "world/world_stages.h"

namespace {

using scenery_test::DrawingState;

// The sight's centre on a 1280 x 800 screen: the middle of the 632-row view.
constexpr float kSightX = 640;
constexpr float kSightY = 316;

class AircraftSight : public scenery_test::SceneryStage {
  protected:
    void SetUp() override {
        SceneryStage::SetUp();
        PLANS = 1;
        RR.fill(0);
        DOWN.fill(0);
        SetScale(1, 1);  // as the guide lines leave it
    }
    PassValues pass_;
    // Aircraft i at (dx, dy) ft from the player, as the dynamics measure it.
    static void Place(int i, float dx, float dy) {
        DRR[i] = static_cast<float>(ATan2(dy, -dx));
        DDD[i] = std::sqrt(dx * dx + dy * dy);
    }
    // The centre rows of the dots drawn, relative to the sight's centre.
    std::vector<float> DotOffsets() const {
        std::vector<float> out;
        for (const auto& o : Ovals()) {
            EXPECT_FLOAT_EQ(o.x, kSightX - 10);
            EXPECT_FLOAT_EQ(o.width, 20);
            EXPECT_FLOAT_EQ(o.height, 20);
            out.push_back(o.y + 10 - kSightY);
        }
        return out;
    }
};

TEST_F(AircraftSight, AimDotsStandOffTheSightByAngleTimesDistance) {
    struct Case {
        const char* what;
        float pitch, dx, dy;
        bool dot;
        float offset;  // of the dot's centre, px, positive downward
    };
    const Case cases[] = {
        {"nose 2 deg up, 400 ft ahead and 30 ft higher", -2, 400, -30, true, -9.1823f},
        {"80 ft behind and 5 ft lower", 0, -80, 5, true, 141.4143f},
        {"80 ft behind and 5 ft higher", 0, -80, -5, false, 0},
        {"level with the player, ahead", 0, 300, 0, true, 0},
        {"level with the player, behind", 0, -300, 0, true, 0},
        {"flying toward -x as -180", -180, -300, -5, true, 2.8649f},
        {"the same attitude as +180", 180, -300, -5, false, 0},
        {"at 990 ft", 0, 990, 0, false, 0},
        {"just inside 990 ft", 0, 989.9f, 0, true, 0},
    };
    for (const Case& c : cases) {
        RR[0] = c.pitch;
        Place(1, c.dx, c.dy);
        driver.Clear();
        GunSightStage(pass_);
        const auto dots = DotOffsets();
        ASSERT_EQ(dots.size(), c.dot ? 1u : 0u) << c.what;
        if (c.dot) {
            EXPECT_NEAR(dots[0], c.offset, 0.01) << c.what;
        }
    }
}

TEST_F(AircraftSight, TheCeilingIsOneSidedAndADownedAircraftKeepsItsDot) {
    PLANS = 3;
    // Straight toward the player from below-left, so the aim angle is
    // DRR + 180: 75 exactly, just under it, and -150 far below the nose.
    DRR = {0, -105, -105.01f, 30};
    DDD = {0, 100, 100, 100};
    DOWN = {0, 0, 0, 1};
    GunSightStage(pass_);
    const auto dots = DotOffsets();
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_NEAR(dots[0], -74.99f, 1e-3);
    EXPECT_NEAR(dots[1], 150, 1e-3);
}

TEST_F(AircraftSight, TheSightStandsAtTheViewsCentreAndLeavesTheDotLook) {
    Place(1, 400, 0);
    scenery_test::MarkDrawingState();
    SetScale(1, 1);
    GunSightStage(pass_);
    const auto sight = Images(GunSight);
    ASSERT_EQ(sight.size(), 1u);
    EXPECT_FLOAT_EQ(sight[0].x, kSightX);
    EXPECT_FLOAT_EQ(sight[0].y, kSightY);
    EXPECT_FLOAT_EQ(sight[0].ix, 1) << "upright and unscaled";
    EXPECT_FLOAT_EQ(sight[0].iy, 0);

    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.originX, kSightX);
    EXPECT_FLOAT_EQ(s.originY, kSightY);
    EXPECT_FLOAT_EQ(s.rotation, 0);
    EXPECT_FLOAT_EQ(s.alpha, 0.15f);
    EXPECT_FLOAT_EQ(s.lineWidth, 9) << "not the sight's business";
    EXPECT_EQ(s.red, 180);
    EXPECT_EQ(s.green, 20);
    EXPECT_EQ(s.blue, 20);
}

TEST_F(AircraftSight, WithoutOtherAircraftNothingIsDrawnOrChanged) {
    PLANS = 0;
    Place(1, 400, 0);
    scenery_test::MarkDrawingState();
    driver.Clear();
    GunSightStage(pass_);
    EXPECT_TRUE(driver.calls.empty());
    scenery_test::ExpectUnmarked(DrawingState::Now(), "PLANS 0");
}

}  // namespace

// Whole flight frames over the ground with the work images painted by hand:
// the wheels, the hook and the belly outline against the strip. The player's
// sprite, which only a display can paint, is left empty here; the display
// tests fly the same with it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "ground_fixture.h"
#include "ground_flights.h"

namespace {

using ground_flights::kRunwayEnd;

class GroundFlightByHand : public ground_flights::GroundFlight {
  protected:
    void SetUp() override {
        GroundFlight::SetUp();
        ground_test::PaintWorkImages();
        ground_test::PaintSkid();
        keptNavPlane_ = std::move(NavPlane);
        NavPlane = CreateImage(512, 128, 1, 15);
    }
    // The other suites' tests fly or outline the sprite they painted.
    void TearDown() override {
        NavPlane = std::move(keptNavPlane_);
        GroundFlight::TearDown();
    }

  private:
    std::unique_ptr<TImage> keptNavPlane_;
};

TEST_F(GroundFlightByHand, EveryStandingStartSettlesOnItsWheels) {
    for (const float zoom : {0.5f, 0.1875f}) {
        for (const int code : ground_flights::kStandingStarts) {
            SCOPED_TRACE("sortie " + std::to_string(code) + " zoom " + std::to_string(zoom));
            Enter(code, zoom);
            int pressed = 0;
            const float moved = StandStill(pressed);
            EXPECT_FALSE(outcome.crashed);
            EXPECT_FALSE(outcome.bumped) << ScoreMSG;
            // The main wheel keeps finding the ground: it bears the weight.
            EXPECT_GT(pressed, 10);
            // Near where it started, within a few pixels of the widest zoom
            // (4/3 ft each); the beach start stands on a slope and rolls down.
            if (code != 16) {
                EXPECT_LT(std::fabs(moved), 6);
            }
        }
    }
}

TEST_F(GroundFlightByHand, SortieOneRollsOnTheRunwayAndTakesOff) {
    Enter(1);
    const int rolling = TakeOff();
    EXPECT_FALSE(outcome.crashed);
    EXPECT_GT(rolling, 100);
    EXPECT_GT(YHT[0], 50);
    EXPECT_LT(YYd[0], -10);  // still climbing
}

TEST_F(GroundFlightByHand, AnApproachLandsOnTheRunwayAndRollsToAStop) {
    Enter(2);  // from 620 ft two miles out, gear down, flaps 20
    const int touchdown = Land();
    EXPECT_FALSE(outcome.crashed);
    EXPECT_FALSE(outcome.bumped) << ScoreMSG;
    EXPECT_GE(touchdown, 0);
    EXPECT_LE(touchdown, kRunwayEnd);
    EXPECT_LT(std::fabs(XXd[0]), 1);
    EXPECT_LT(YHT[0], 5);
    EXPECT_LE(JL, kRunwayEnd);
}

}  // namespace

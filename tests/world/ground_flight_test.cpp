// Whole flight frames over the ground with the work images painted by hand:
// the wheels, the hook and the belly outline against the strip. The player's
// sprite, which only a display can paint, is left empty here; the display
// tests fly the same with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "ground_fixture.h"
#include "ground_flights.h"
#include "hud/sub_overlays.h"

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

// A wheels-up slide on the runway, nose down, strikes the propeller: it breaks
// once, and the damage counter then runs on as after any other loss, so the
// propeller rises, hangs and falls, the DAMAGE banner blinks and a flap lost
// at the same time is forgotten.
TEST_F(GroundFlightByHand, APropellerStrikeBreaksThePropellerOnceAndTheDamageCountRunsOn) {
    Enter(1);
    GEARS = 0;
    RG = 0;
    THROT[0] = 100;
    XXd[0] = 150;
    int breakFrame = -1, lit = 0, dark = 0, blinks = 0, highest = 0, lowest = 0;
    bool wasLit = false;
    for (int f = 0; f < 1200; ++f) {
        HoldPitch(5);
        Fly();
        if (breakFrame < 0 && NOPROP != 0) {
            breakFrame = f;
            EXPECT_EQ(ContD, 1);
            // The flap goes at the same moment, lever and flap down.
            NOFLAP = 1;
            FLAPS = 20;
            RF = 20;
        }
        if (breakFrame < 0 || f == breakFrame) continue;
        highest = std::min(highest, Ypro);
        lowest = std::max(lowest, Ypro);
        driver.Clear();
        Damages();
        // The dark banner returns before it sets or draws anything.
        const bool isLit = !driver.calls.empty();
        (isLit ? lit : dark) += 1;
        if (isLit && !wasLit) ++blinks;
        wasLit = isLit;
    }
    ASSERT_GE(breakFrame, 0) << "no propeller strike; strikes " << int(ColProp);
    EXPECT_GT(ColProp, 23);
    EXPECT_FALSE(outcome.crashed);
    // One count every seven frames from 1, for the rest of the flight.
    EXPECT_GT(ContD, 90);
    // The propeller climbs about 56 px above where it broke off, then falls
    // past it and on down.
    EXPECT_LT(highest, -40);
    EXPECT_GT(lowest, 100);
    EXPECT_GT(blinks, 5);
    EXPECT_GT(dark, 100);
    EXPECT_GT(lit, 100);
    EXPECT_EQ(FLAPS, 0);
    EXPECT_EQ(RF, 0);
}

// The ground contact in whole flight frames: the flight step, then the world
// pass, with the undercarriage's own wheel outlines against the strip. A
// scripted pilot flies the elevator as the mouse would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "flight/sortie.h"
#include "flight/terrain.h"
#include "ground_fixture.h"
#include "world/world_fixture.h"

namespace {

// The runway: columns 0 to 329.
constexpr int kRunwayEnd = 329;

class GroundFlight : public world_test::WorldPassTest {
  protected:
    void SetUp() override {
        WorldPassTest::SetUp();
        static const bool painted = [] {
            ground_test::PaintWorkImages();
            return true;
        }();
        (void)painted;
    }

    // The sortie over the lowest land peaks, the game's own start values.
    void Enter(int code, float zoom = 0.5f) {
        EnterSortie(code, zoom);
        SLOPEL = SLOPER = 1;
        TerrainMap();
        AtollPatch(OPTS);
        Starting();
    }

    // One frame, watching for a crash and for the scoring step's messages
    // of a hard arrival.
    void Fly() {
        Frame();
        crashed = crashed || CRASH != 0;
        bumped = bumped || ScoreMSG.find("BUMP") != std::string::npos ||
                 ScoreMSG.find("GEAR GONE") != std::string::npos;
    }

    // Holds a pitch (degrees, positive nose down) with the elevator command:
    // nose up is a negative command.
    static void HoldPitch(float target) {
        REC[0] = std::clamp(-3.0f * (RR[0] - target) - RRd[0], -40.0f, 40.0f);
    }

    bool crashed = false;
    bool bumped = false;
};

TEST_F(GroundFlight, EveryStandingStartSettlesOnItsWheels) {
    // Runway, atoll, carrier deck, catapult and beach starts; some set-ups
    // put the aircraft a foot or a few below the surface.
    for (const float zoom : {0.5f, 0.1875f}) {
        for (const int code : {1, 6, 11, 13, 15, 16, 22, 25}) {
            SCOPED_TRACE("sortie " + std::to_string(code) + " zoom " + std::to_string(zoom));
            Enter(code, zoom);
            crashed = bumped = false;
            const float start = YY[0];
            int pressed = 0;
            for (int f = 0; f < 300; ++f) {
                Fly();
                if (f >= 200 && YAd < 0) ++pressed;
            }
            EXPECT_FALSE(crashed);
            EXPECT_FALSE(bumped) << ScoreMSG;
            // The main wheel keeps finding the ground: it bears the weight.
            EXPECT_GT(pressed, 10);
            // Near where it started, within a few pixels of the widest zoom
            // (4/3 ft each); the beach start stands on a slope and rolls down.
            if (code != 16) {
                EXPECT_NEAR(YY[0], start, 6);
            }
        }
    }
}

TEST_F(GroundFlight, SortieOneRollsOnTheRunwayAndTakesOff) {
    Enter(1);
    THROT[0] = 100;
    int rolling = 0;
    for (int f = 0; f < 2000 && !crashed; ++f) {
        // Level until flying speed, then 8 degrees nose up.
        HoldPitch(XXd[0] > 150 ? -8.0f : 0.0f);
        Fly();
        if (YAd < 0 && JL <= kRunwayEnd) ++rolling;
    }
    EXPECT_FALSE(crashed);
    EXPECT_GT(rolling, 100);
    EXPECT_GT(YHT[0], 50);
    EXPECT_LT(YYd[0], -10);  // still climbing
}

TEST_F(GroundFlight, AnApproachLandsOnTheRunwayAndRollsToAStop) {
    // Sortie 2: a landing from 620 ft two miles out, gear down, flaps 20.
    Enter(2);
    int touchdown = -1;
    for (int f = 0; f < 4000 && !crashed; ++f) {
        const float toGo = LapLength + 400 - XX[0];
        float pitch = -5;
        if (YHT[0] > 15 && XX[0] > LapLength / 2) {
            // A 2 degree glide at 210 ft/s, then the flare.
            const float wanted = toGo * 0.036f;
            const float sink = std::clamp(XXd[0] * 0.036f + 0.1f * (YHT[0] - wanted), 0.0f, 25.0f);
            pitch = std::clamp(2 + 0.4f * (sink - YYd[0]), -8.0f, 10.0f);
            THROT[0] = std::clamp(60 + 3 * (210 - XXd[0]), 0.0f, 100.0f);
        } else {
            THROT[0] = 0;
            BRAKE = YHT[0] < 3 ? 1 : 0;
        }
        HoldPitch(pitch);
        Fly();
        if (touchdown < 0 && YAd < 0) touchdown = JL;
    }
    EXPECT_FALSE(crashed);
    EXPECT_FALSE(bumped) << ScoreMSG;
    EXPECT_GE(touchdown, 0);
    EXPECT_LE(touchdown, kRunwayEnd);
    EXPECT_LT(std::fabs(XXd[0]), 1);
    EXPECT_LT(YHT[0], 5);
    EXPECT_LE(JL, kRunwayEnd);
}

}  // namespace

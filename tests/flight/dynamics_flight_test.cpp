// Whole flights: many steps of Dynamics with the wheel contacts emulated, to
// show the equations, the ground forces and the autopilot working together.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state.h"
#include "flight/dynamics.h"
#include "flight/sortie.h"
#include "flight_harness.h"
#include "platform/random.h"

using namespace flight_test;

namespace {

constexpr int kFrameMs = 16;
constexpr int kTwoMinutes = 120000 / kFrameMs;

bool Finite(int i) {
    for (float v : {XX[i], XXd[i], YY[i], YYd[i], RR[i], RRd[i], RA[i], XAd[i], REC[i], RE[i],
                    THROT[i], RPd[i]}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

// Three other aircraft start off their cruise heights over open sea, with the
// player standing on a strip of runway behind them, so they cruise.
TEST(Flight, OtherAircraftSettleAtTheirCruiseHeightsOverTheSea) {
    StandardStill();
    SeedRnd(7);
    ClockScript clock;
    YT.fill(300);  // open sea
    for (int c = 0; c < 1000; ++c) YT[c] = 0;
    XX[0] = 1000;
    RR[0] = -10;
    BRAKE = 1;
    PLANS = 3;
    const float startY[] = {0, -400, -120, -600};
    for (int i = 1; i <= 3; ++i) {
        XX[i] = 20000.0f + 3000.0f * static_cast<float>(i);
        XXd[i] = XAd[i] = 270;
        YY[i] = startY[i];
        RR[i] = -3;
        REC[i] = 2.5f;
        THROT[i] = 50;
    }
    Tmsec = clock.Now();
    Cont6 = 0;

    float lowest[4] = {1e9f, 1e9f, 1e9f, 1e9f}, highest[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
    for (int f = 0; f < kTwoMinutes; ++f) {
        Frame(clock, kFrameMs);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(Finite(i)) << "aircraft " << i << " frame " << f;
            ASSERT_GE(THROT[i], 20) << i;
            ASSERT_LE(THROT[i], 80) << i;
            if (f > kTwoMinutes / 2) {
                lowest[i] = std::min(lowest[i], -YY[i]);
                highest[i] = std::max(highest[i], -YY[i]);
            }
        }
    }
    for (int i = 1; i <= 3; ++i) {
        const float cruise = 175.0f + 25.0f * static_cast<float>(i);
        EXPECT_NEAR(lowest[i], cruise, 30) << i;
        EXPECT_NEAR(highest[i], cruise, 30) << i;
        EXPECT_GT(XXd[i], 150) << i;
    }
    EXPECT_NEAR(XX[0], 1000, 1);  // the standing player stays put
}

// Sortie 1's standing start on a flat runway: full throttle, brake off, the
// elevator left at the sortie's trim. The aircraft rolls on its wheels, lifts
// off and climbs away.
TEST(Flight, PlayerTakesOffFromTheRunwayAtFullThrottleAndClimbs) {
    StandardStill();
    GW = 1920;
    GH = 1080;
    GWH = 960;
    GHH = 540;
    GG = 0.5f;
    ClockScript clock;
    START = 1;
    OPTS = 1;
    SeedRnd(3);
    Starting();
    ASSERT_EQ(PLANS, 0);
    THROT[0] = 100;
    BRAKE = 0;
    EmulateGroundContact();

    Frame(clock, kFrameMs);
    EXPECT_NEAR(XX[0], 40, 1) << "the start one lap plus 40 ft on wraps to the lap's start";

    float liftOffSpeed = 0;
    for (int f = 1; f < 60000 / kFrameMs; ++f) {
        Frame(clock, kFrameMs);
        ASSERT_TRUE(Finite(0)) << f;
        ASSERT_EQ(STALL[0], 0) << f;
        // The springs hold the aircraft up: it never sinks into the runway.
        ASSERT_GT(YHT[0], -1) << f;
        if (liftOffSpeed == 0 && YHT[0] > 1) liftOffSpeed = XAd[0];
    }
    EXPECT_GT(liftOffSpeed, 100);
    EXPECT_GT(YHT[0], 200);
    EXPECT_LT(YYd[0], -10) << "still climbing";
    EXPECT_GT(XXd[0], 250);
    EXPECT_GT(RPd[0], 119) << "the propeller has settled at full throttle";
}

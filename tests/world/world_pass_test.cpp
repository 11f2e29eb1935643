// The world pass as the frame loop runs it: the camera following a flying
// aircraft, and the stages' order and the drawing state they hand on.
#include "world/world_pass.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "core/zoom.h"
#include "world/world_fixture.h"

namespace {

using WorldPass = world_test::WorldPassTest;

constexpr float kLap = 168960;

// Where the player's world x lies on the screen: GG_4 pixels per foot from
// the screen's left edge at XOS, taken across the lap's seam.
float ScreenXOfPlayer() {
    float ahead = XX[0] - XOS;
    if (ahead < 0) ahead += kLap;
    return GG_4 * ahead;
}

TEST_F(WorldPass, TheCameraKeepsTheAircraftInViewAcrossTheLapSeamAtEveryZoom) {
    // A 1280-pixel screen takes every zoom step from 0.1875 to 1.25.
    for (int step = 3; step <= 20; ++step) {
        const float zoom = step / 16.0f;
        SCOPED_TRACE(zoom);
        EnterSortie(2, zoom);
        // Just short of the seam, flying right at 215 ft/s: across it within
        // the second.
        XX[0] = kLap - 100;
        bool wrapped = false;
        for (int frame = 0; frame < 60; ++frame) {
            Frame(16);
            wrapped = wrapped || XX[0] < 1000;
            ASSERT_GE(XO[0], XOL);
            ASSERT_LE(XO[0], XOR);
            ASSERT_GE(XOS, 0);
            ASSERT_LE(XOS, kLap);
            // Near the lap's end a foot is only held to 1/64.
            ASSERT_NEAR(XO[0], ScreenXOfPlayer(), GG_4 / 32);
            // Shifted or not, the aircraft stands its altitude above the sea line.
            ASSERT_NEAR(YO[0] - YOS, (YOB - GHG) + GG_4 * YY[0], 1e-2);
            ASSERT_GE(YO[0], YOT);
        }
        EXPECT_TRUE(wrapped);
        // Flying right faster than 50 ft/s, the anchor slides left to open
        // the view ahead.
        EXPECT_LT(XO[0], GW / 2.0f);
    }
}

TEST_F(WorldPass, AZoomChangeMidFlightBringsTheViewIntoTheNewLimitsAtOnce) {
    // Zoomed right out, near the right limit and on the top of the band;
    // zooming in pulls both limits in past the aircraft.
    EnterSortie(2, 0.1875f);
    XO[0] = XOR - 20;
    YOV = YOT;
    Frame(16);
    GG = 1.25f;
    GainAdjust();
    Frame(16);
    EXPECT_EQ(XO[0], XOR);
    EXPECT_EQ(YOV, YOT);
    EXPECT_NEAR(XO[0], ScreenXOfPlayer(), GG_4 / 32);
}

}  // namespace

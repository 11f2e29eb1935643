// The world pass as the frame loop runs it: the camera following a flying
// aircraft, and the stages' order and the drawing state they hand on.
#include "world/world_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/world_images.h"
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

// The pass's driver calls with each run of one call collapsed: "DrawFrame x4".
std::vector<std::string> Outline(const std::vector<RecordingDriver::Call>& calls) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < calls.size();) {
        std::size_t run = 1;
        while (i + run < calls.size() && calls[i + run].op == calls[i].op) ++run;
        out.push_back(run == 1 ? calls[i].op : calls[i].op + " x" + std::to_string(run));
        i += run;
    }
    return out;
}

TEST_F(WorldPass, OnePassRunsItsStagesInOrderInsideTheWorldViewport) {
    // Flying right at 215 ft/s, the anchor moves in every pass.
    EnterSortie(2);
    XO[0] = GWH;
    Frame();
    Frame();

    // The stages that draw today, in order; a stage that lands adds its
    // calls where it runs.
    std::vector<std::string> want = {
        "SetViewport",  // the head: the world viewport, the pass's only one
        "SetColor",     // stage 1: the camera leaves white
    };
    for (int k = 0; k < 16; ++k) {  // stage 2: the far clouds
        want.insert(want.end(), {"SetTransform", "SetAlpha", "DrawFrame x4"});
    }
    want.push_back("SetLineWidth");  // the close of stage 17
    EXPECT_EQ(Outline(driver.calls), want);

    const auto viewports = driver.Named("SetViewport");
    ASSERT_EQ(viewports.size(), 1u);
    EXPECT_EQ(viewports[0].args, (std::vector<float>{0, 0, 1280, 1024 - 168}));
    EXPECT_EQ(driver.calls[1].args, (std::vector<float>{255, 255, 255}));

    // The clouds hang from the drawing origin the camera set on the
    // player's anchor.
    const auto clouds = DrawsOf(*Cloudy);
    ASSERT_EQ(clouds.size(), 64u);
    for (int k = 0; k < 16; ++k) {
        EXPECT_FLOAT_EQ(clouds[4 * k].call.args[4], XO[0] + GG * XCL[k]) << k;
        EXPECT_FLOAT_EQ(clouds[4 * k].call.args[5], YO[0] + GG * YCL[k]) << k;
    }

    // What the pass leaves: the world viewport and a line width of GG.
    int x = 0, y = 0, w = 0, h = 0;
    GetViewport(x, y, w, h);
    EXPECT_EQ(h, 1024 - 168);
    EXPECT_EQ(GetLineWidth(), GG);
    EXPECT_EQ(driver.calls.back().args, (std::vector<float>{GG}));
}

TEST_F(WorldPass, WhilePausedTheViewPansAndTheStillCloudsAreDrawn) {
    EnterSortie(2);
    XO[0] = XOR;  // flying right at 215 ft/s, the anchor slides left
    Frame();
    PAUSE = 1;
    const float worldX = XX[0];
    const float anchor = XO[0];
    const std::vector<float> clouds(XCL.begin(), XCL.begin() + 16);
    Frame();
    EXPECT_EQ(XX[0], worldX);
    EXPECT_LT(XO[0], anchor);
    EXPECT_EQ(std::vector<float>(XCL.begin(), XCL.begin() + 16), clouds);
    EXPECT_EQ(DrawsOf(*Cloudy).size(), 64u);
}

TEST_F(WorldPass, TheOtherAircraftArePlacedBeforeTheAnchorMoves) {
    EnterSortie(22);
    ASSERT_EQ(PLANS, 3);
    Frame();
    const float anchorX = XO[0];
    const float anchorY = YO[0];
    Frame();
    ASSERT_NE(XO[0], anchorX) << "the anchor moved in this pass";
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(XO[i], anchorX + GG_4 * DXX[i]) << i;
        EXPECT_FLOAT_EQ(YO[i], anchorY + GG_4 * DYY[i]) << i;
    }
}

}  // namespace

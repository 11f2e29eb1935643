// The world pass as the frame loop runs it: the camera following a flying
// aircraft, and the stages' order and the drawing state they hand on.
#include "world/world_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/images.h"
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

// The stages that may draw each picture: the far clouds, the near clouds and
// the cloud bank share one, so do the carrier's barrier and the deck strip.
struct PictureStages {
    const std::unique_ptr<TImage>* image;
    const char* name;
    std::vector<int> stages;
};

const std::vector<PictureStages>& StagesOfPictures() {
    static const std::vector<PictureStages> table = {
        {&Cloudy, "Cloudy", {2, 14, 18}}, {&Nelson, "Nelson", {3}},
        {&Volcano, "Volcano", {3}},       {&GunSight, "GunSight", {5, 6}},
        {&Balloon, "Balloon", {6}},       {&Carrier, "Carrier", {7}},
        {&BattleShip, "BattleShip", {7}}, {&Bullets, "Bullets", {7}},
        {&PalmTree, "PalmTree", {7}},     {&BOMB, "BOMB", {8}},
        {&FroWheel, "FroWheel", {10}},    {&BakWheel, "BakWheel", {10}},
        {&Hooks, "Hooks", {11}},          {&BarrierT, "BarrierT", {7, 11, 15}},
        {&Bullet, "Bullet", {12}},        {&NavPlane, "NavPlane", {13}},
        {&AirPlane, "AirPlane", {13}},    {&PropAnim, "PropAnim", {13}},
        {&TAIL_S, "TAIL_S", {13}},
        {&Skid, "Skid", {13, 15}},        {&Surface, "Surface", {15}},
        {&Waves, "Waves", {15}},          {&UnderG, "UnderG", {15}},
        {&Smoke, "Smoke", {17}},
    };
    return table;
}

// Walks the pass's picture draws and gives each the earliest stage that may
// draw it and is not before the previous draw's; a draw that no later stage
// may make is out of order. Returns the pictures in their stages, or the
// first fault.
std::string StageWalk(const std::vector<RecordingDriver::Call>& calls) {
    std::string walk;
    int stage = 0;
    for (const auto& call : calls) {
        if (call.op != "DrawFrame") continue;
        const PictureStages* found = nullptr;
        for (const auto& row : StagesOfPictures()) {
            TImage& image = **row.image;
            for (int f = 0; f < image.FrameCount(); ++f) {
                if (image.Frame(f) == call.frame) found = &row;
            }
        }
        if (found == nullptr) return "a picture the table does not know";
        auto next = std::lower_bound(found->stages.begin(), found->stages.end(), stage);
        if (next == found->stages.end()) {
            return std::string(found->name) + " drawn after stage " + std::to_string(stage);
        }
        if (*next != stage) walk += " " + std::to_string(*next) + ":" + found->name;
        stage = *next;
    }
    return walk;
}

TEST_F(WorldPass, OnePassRunsItsStagesInOrderInsideTheWorldViewport) {
    // Flying right at 215 ft/s over home, gear down, the anchor moves in
    // every pass.
    EnterSortie(2);
    XO[0] = GWH;
    Frame();
    Frame();

    // Looking up a picture's frames makes drawables the driver records, so
    // the pass's own calls are kept first.
    const std::vector<RecordingDriver::Call> calls = driver.calls;
    const std::string walk = StageWalk(calls);
    EXPECT_NE(walk.find(" 2:Cloudy"), std::string::npos) << walk;
    EXPECT_NE(walk.find(" 10:FroWheel"), std::string::npos) << walk;
    EXPECT_NE(walk.find(" 14:Cloudy"), std::string::npos) << walk;
    EXPECT_EQ(walk.find("drawn after"), std::string::npos) << walk;
    EXPECT_EQ(walk.find("does not know"), std::string::npos) << walk;

    int viewports = 0;
    for (const auto& call : calls) viewports += call.op == "SetViewport" ? 1 : 0;
    EXPECT_EQ(viewports, 1);
    EXPECT_EQ(calls[0].args, (std::vector<float>{0, 0, 1280, 1024 - 168}));
    EXPECT_EQ(driver.calls[0].op, "SetViewport");
    EXPECT_EQ(driver.calls[1].op, "SetColor");
    EXPECT_EQ(driver.calls[1].args, (std::vector<float>{255, 255, 255}));

    // The far clouds hang from the drawing origin the camera set on the
    // player's anchor; the near clouds follow later in the pass.
    const auto clouds = DrawsOf(*Cloudy);
    ASSERT_EQ(clouds.size(), 96u);
    for (int k = 0; k < 16; ++k) {
        EXPECT_FLOAT_EQ(clouds[4 * k].call.args[4], XO[0] + GG * XCL[k]) << k;
        EXPECT_FLOAT_EQ(clouds[4 * k].call.args[5], YO[0] + GG * YCL[k]) << k;
    }

    // What the pass leaves: the world viewport and a line width of GG.
    int x = 0, y = 0, w = 0, h = 0;
    GetViewport(x, y, w, h);
    EXPECT_EQ(h, 1024 - 168);
    EXPECT_EQ(GetLineWidth(), GG);
    // The close of stage 17 sets it; after it the scoring step only turns
    // the rotation back to 0.
    ASSERT_GE(calls.size(), 2u);
    const RecordingDriver::Call& close = calls[calls.size() - 2];
    EXPECT_EQ(close.op, "SetLineWidth");
    EXPECT_EQ(close.args, (std::vector<float>{GG}));
    EXPECT_EQ(calls.back().op, "SetTransform");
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
    EXPECT_EQ(DrawsOf(*Cloudy).size(), 96u);  // far and near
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

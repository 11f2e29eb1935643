// The backdrop stage: which backdrop a view gets, where the skyline's frames
// and the volcano groups land, and the drawing state each leaves.
#include <gtest/gtest.h>

#include <vector>

#include "scenery_fixture.h"
#include "world/world_stages.h"

namespace {

using scenery_test::DrawingState;
using scenery_test::ImageDraw;

// Fixture for the backdrop stage tests, giving each test a fixed view and sea setting before it
// runs.
class BackdropStage : public scenery_test::SceneryStage {
  protected:
    // The base SetUp runs first. OCEAN 0 selects the skyline (see the last test), and zero YG and
    // YOG keep its baseline at y 630.
    void SetUp() override {
        SceneryStage::SetUp();
        OCEAN = 0;
        XO[0] = 640;
        YG = 0;
        YOG = 0;
    }
};

// One expected skyline draw: its frame number and screen x.
struct Frame {
    int frame;
    float x;
};

// Checks the draws in order against the expected list. The size assert comes first so the indexing
// below stays in range, and every frame is held to the one baseline y.
void ExpectFrames(const std::vector<ImageDraw>& drawn, const std::vector<Frame>& want, float y,
                  const char* what) {
    ASSERT_EQ(drawn.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(drawn[i].frame, want[i].frame) << what << " draw " << i;
        EXPECT_NEAR(drawn[i].x, want[i].x, 1e-3) << what << " frame " << want[i].frame;
        EXPECT_NEAR(drawn[i].y, y, 1e-3) << what << " frame " << want[i].frame;
    }
}

TEST_F(BackdropStage, SkylineFramesFollowTheViewAtASixteenthOfTheGroundAndAcrossTheSeam) {
    struct Case {
        const char* what;
        int width;
        float zoom, xos;
        std::vector<Frame> want;
    };
    // Neighbouring frames stand 500 × zoom px apart: 250 at zoom 0.5, and 625 at zoom 1.25 (325 to
    // 950). The coming-into-view and leaving cases sit half a foot past the 147840 and 21120
    // bounds, where the last test finds no skyline.
    const Case cases[] = {
        {"at the seam",
         1280,
         0.5f,
         0,
         {{5, -190}, {6, 60}, {7, 310}, {8, 560}, {9, 810}, {10, 1060}, {11, 1310}, {12, 1560}}},
        {"a quarter foot before the seam scrolls as half a foot after it",
         1280,
         0.5f,
         168959.75f,
         {{5, -190}, {6, 60}, {7, 310}, {8, 560}, {9, 810}, {10, 1060}, {11, 1310}, {12, 1560}}},
        {"left of the seam, frame 0's centre exactly at -m",
         1280,
         0.5f,
         160000,
         {{1, -70}, {2, 180}, {3, 430}, {4, 680}, {5, 930}, {6, 1180}, {7, 1430}}},
        {"coming into view", 1280, 0.5f, 147840.5f, {{0, 1199.875f}, {1, 1449.875f}}},
        {"leaving the view",
         1280,
         0.5f,
         21119.5f,
         {{16, -79.875f},
          {17, 170.125f},
          {18, 420.125f},
          {19, 670.125f},
          {20, 920.125f},
          {21, 1170.125f},
          {22, 1420.125f}}},
        {"culled by the centre: frame 6 would still cover 12.5 px",
         1152,
         1.25f,
         672,
         {{7, 325}, {8, 950}}},
    };
    for (const Case& c : cases) {
        Screen(c.width, 800, c.zoom);
        XOS = c.xos;
        // Clearing the driver each case limits Images to this call's draws only.
        driver.Clear();
        Skyline();
        ExpectFrames(Images(Nelson), c.want, 630, c.what);
        // Every frame is scaled by 10 × zoom, which is 5 at zoom 0.5.
        for (const ImageDraw& d : Images(Nelson)) {
            EXPECT_FLOAT_EQ(d.ix, 10 * c.zoom) << c.what;
            EXPECT_FLOAT_EQ(d.jy, 10 * c.zoom) << c.what;
        }
    }
}

TEST_F(BackdropStage, SkylineSinksByAQuarterOfTheWorldsShiftAndLeavesItsState) {
    XOS = 0;
    YG = 40;
    YOG = -20;
    Skyline();
    const auto drawn = Images(Nelson);
    ASSERT_FALSE(drawn.empty());
    // 645 is the 630 baseline moved 15 px down, a quarter of the 60 between YG and YOG.
    EXPECT_FLOAT_EQ(drawn[0].y, 645);

    // The state is read after the call, so these are values Skyline leaves set rather than
    // restores.
    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.originX, 0);
    EXPECT_FLOAT_EQ(s.originY, 630);
    EXPECT_FLOAT_EQ(s.scaleX, GG_10);
    EXPECT_FLOAT_EQ(s.scaleY, GG_10);
    EXPECT_FLOAT_EQ(s.alpha, 0.675f);
    EXPECT_EQ(s.red + s.green + s.blue, 3 * 255);
}

TEST_F(BackdropStage, VolcanoGroupsStandAtTheirWorldXAtHalfTheGroundsRate) {
    OCEAN = 1;
    XOS = 60000;  // only group 1 is within three screen widths
    Volcanoes();
    const auto drawn = Images(Volcano);
    ASSERT_EQ(drawn.size(), 4u);
    // Frames 0 to 3 sit 489.375 px apart, which is 261 units at the group's 1.875 scale.
    const float xs[] = {-1920, -1430.625f, -941.25f, -451.875f};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(drawn[j].frame, j);
        EXPECT_NEAR(drawn[j].x, xs[j], 1e-3) << j;
        EXPECT_FLOAT_EQ(drawn[j].y, 633) << j;
        EXPECT_FLOAT_EQ(drawn[j].ix, 1.875f) << j;
    }
    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.originX, 0);
    EXPECT_FLOAT_EQ(s.originY, 630);
    EXPECT_FLOAT_EQ(s.scaleX, 1.875f);
    EXPECT_FLOAT_EQ(s.alpha, 0.325f);
    EXPECT_EQ(s.red, 80);
    EXPECT_EQ(s.green, 80);
    EXPECT_EQ(s.blue, 90);
}

TEST_F(BackdropStage, TwoGroupsInTheWindowLeaveTheSecondOnesScaleAndTint) {
    Screen(1280, 800, 0.25f);
    OCEAN = 1;
    XOS = 63360;
    YG = 10;
    Volcanoes();
    const auto drawn = Images(Volcano);
    ASSERT_EQ(drawn.size(), 8u);
    // Draws 0 to 3 belong to one group and 4 to 7 to the other. The final state matches the draws
    // at index 4, the group drawn last, so the first group's scale and tint do not survive.
    EXPECT_FLOAT_EQ(drawn[0].x, -2640);
    EXPECT_FLOAT_EQ(drawn[0].ix, 0.9375f);
    EXPECT_FLOAT_EQ(drawn[4].x, 2640);
    EXPECT_FLOAT_EQ(drawn[4].ix, 0.875f);
    EXPECT_FLOAT_EQ(drawn[4].y, 643) << "the groups move down with the world";
    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.scaleX, 0.875f);
    EXPECT_EQ(s.blue, 100);
}

TEST_F(BackdropStage, AGroupWhoseLeftEdgeReachesThreeScreenWidthsIsSkippedWhole) {
    struct Case {
        float xos;
        float drawn;  // the group's scale over GG, 0 for none
        float x;
    };
    // Here ix is 0.5 × the field, so GG is 0.5. The x values ±3839.5 lie half a pixel inside
    // ±3840, three widths of 1280, while a left edge exactly on a bound is skipped.
    const Case cases[] = {
        {51360, 0, 0},            // group 0's left edge exactly at -3 GW
        {51359.5f, 4, -3839.5f},  // the largest group
        {117600, 0, 0},           // group 7's exactly at 3 GW
        {117600.5f, 3.75f, 3839.5f},
    };
    for (const Case& c : cases) {
        OCEAN = 1;
        XOS = c.xos;
        // Marking the state first lets a pass that draws nothing prove it changed no drawing state
        // at all.
        scenery_test::MarkDrawingState();
        if (c.drawn != 0) SetRotation(0);  // as every world pass starts
        driver.Clear();
        Volcanoes();
        const auto drawn = Images(Volcano);
        if (c.drawn == 0) {
            EXPECT_TRUE(drawn.empty()) << c.xos;
            scenery_test::ExpectUnmarked(DrawingState::Now(), "no group in the window");
            continue;
        }
        ASSERT_EQ(drawn.size(), 4u) << c.xos;
        EXPECT_FLOAT_EQ(drawn[0].x, c.x) << c.xos;
        EXPECT_FLOAT_EQ(drawn[0].ix, 0.5f * c.drawn) << c.xos;
    }
}

TEST_F(BackdropStage, TheViewAndTheSeaChooseSkylineVolcanoesOrNothing) {
    struct Case {
        int ocean;
        float xos;
        bool skyline, volcanoes;
    };
    // Without the sea, the skyline shows only for XOS above 147840 or below 21120, both bounds
    // excluded. With the sea, volcanoes show at 60000 and 121440 but not at 10000 or 160000, and
    // never together with the skyline.
    const Case cases[] = {
        {0, 0, true, false},      {0, 147840, false, false},  {0, 147840.5f, true, false},
        {0, 21120, false, false}, {0, 21119.5f, true, false}, {0, 60000, false, false},
        {1, 60000, false, true},  {1, 10000, false, false},   {1, 160000, false, false},
        {1, 121440, false, true},
    };
    for (const Case& c : cases) {
        OCEAN = static_cast<Byte>(c.ocean);
        XOS = c.xos;
        driver.Clear();
        Backdrop();
        EXPECT_EQ(!Images(Nelson).empty(), c.skyline) << c.ocean << " " << c.xos;
        EXPECT_EQ(!Images(Volcano).empty(), c.volcanoes) << c.ocean << " " << c.xos;
    }
}

}  // namespace

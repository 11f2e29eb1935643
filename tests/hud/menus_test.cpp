/*
 * Checks the options menu and the key list through the fixture's recorded draws. Each test sets
 * the cursor globals OPkey and STkey, the menu flags and the frame counter Count, then calls
 * ListOptions or ListControls. It reads back where the menu picture, the briefing picture and the
 * highlight box landed. The drawing calls clear MENUS or CNTRL themselves, so tests set them again
 * where needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hud/sub_overlays.h"
#include "hud_fixture.h"

namespace {

using hud_test::Draw;
using hud_test::Overlays;

class Menus : public Overlays {
  protected:
    // Each test starts with the cursor on the first column's first sortie, both the menu and the
    // key list flagged open, and the frame count at 0.
    void SetUp() override {
        Overlays::SetUp();
        OPkey = 1;
        STkey = 1;
        MENUS = CNTRL = 1;
        Count = 0;
    }
    void TearDown() override {
        // ListOptions and ListControls change these shared globals, so both are cleared before the
        // next test.
        MENUS = CNTRL = 0;
        Overlays::TearDown();
    }
};

TEST_F(Menus, OptionsMenuStandsLeftOfTheMiddleOnNarrowScreens) {
    struct Case {
        int width, height;
        float x;
    };
    // Below 1200 px the menu is centred at 3/8 of the width (1024 x 0.375 = 384, 1199 gives
    // 449.625); from 1200 on it sits at the middle.
    const Case cases[] = {
        {1024, 768, 384}, {1199, 1024, 449.625f}, {1200, 1024, 600}, {1920, 1080, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Screen(c.width, c.height);
        ListOptions();
        const std::vector<Draw> menu = Named("Options");
        ASSERT_EQ(menu.size(), 1u);
        EXPECT_FLOAT_EQ(menu[0].x, c.x);
        EXPECT_FLOAT_EQ(menu[0].y, 0.5f * (c.height - 186));
        EXPECT_FLOAT_EQ(menu[0].scaleX, 1);
        EXPECT_NEAR(menu[0].alpha, 1, 1e-6);
        EXPECT_EQ((std::vector{menu[0].red, menu[0].green, menu[0].blue}),
                  (std::vector{255, 255, 255}));
        EXPECT_EQ(CNTRL, 0) << "the menu closes the key list";
    }
}

TEST_F(Menus, HighlightBoxOnTheCursorsSortieCell) {
    struct Case {
        Byte opkey, stkey;
        float x, y;  // from the menu's centre
    };
    // The cases fit x = -348 + 240 x (opkey - 1) and y = -136 + 28 x (stkey mod 10 - 1). For
    // example, stkey 26 is 5 rows down, so -136 + 140 = 4.
    const Case cases[] = {
        {1, 1, -348, -136},
        {1, 9, -348, 88},
        {2, 19, -108, 88},
        {2, 11, -108, -136},
        {3, 21, 132, -136},
        {3, 26, 132, 4},
        // For a frame after the cursor changed column: a code of another
        // column, and a start code of 10 the menu does not list (row 0).
        {3, 17, 132, 32},
        {2, 10, -108, -164},
    };
    Screen(1920, 1080);
    const float cx = 960, cy = 0.5f * (1080 - 186);
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.stkey});
        OPkey = c.opkey;
        STkey = c.stkey;
        Clear();
        ListOptions();
        const std::vector<Draw> boxes = Named("rect");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FLOAT_EQ(boxes[0].x, cx + c.x);
        EXPECT_FLOAT_EQ(boxes[0].y, cy + c.y);
        EXPECT_FLOAT_EQ(boxes[0].w, 220);
        EXPECT_FLOAT_EQ(boxes[0].h, 28);
        EXPECT_EQ(boxes[0].blend, LIGHTBLEND);
        EXPECT_NEAR(boxes[0].alpha, 1, 1e-6);
        EXPECT_EQ((std::vector{boxes[0].red, boxes[0].green, boxes[0].blue}),
                  (std::vector{96, 0, 0}));
        EXPECT_EQ(GetBlend(), ALPHABLEND) << "back to alpha blending";
    }
}

TEST_F(Menus, BriefingBesideTheMenuOnlyInTheMissionsColumn) {
    struct Case {
        Byte opkey, stkey;
        int frame;  // -1: no briefing
    };
    // Codes 21 to 26 pick frames 0 to 5. Code 17, from another column, shows frame 0, and the
    // other columns show no briefing.
    const Case cases[] = {{3, 21, 0}, {3, 22, 1}, {3, 24, 3}, {3, 26, 5},
                          {3, 17, 0}, {1, 5, -1}, {2, 22, -1}};
    Screen(1024, 768);
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.stkey});
        OPkey = c.opkey;
        STkey = c.stkey;
        Clear();
        ListOptions();
        const std::vector<Draw> briefings = Named("Missions");
        ASSERT_EQ(briefings.size(), c.frame < 0 ? 0u : 1u);
        if (c.frame < 0) continue;
        EXPECT_EQ(briefings[0].frame, c.frame);
        // 384 is the menu's x on a 1024-wide screen; the briefing stands 512 px to its right.
        EXPECT_FLOAT_EQ(briefings[0].x, 384 + 512);
        EXPECT_FLOAT_EQ(briefings[0].y, 0.5f * (768 - 186));
        EXPECT_EQ(briefings[0].blend, ALPHABLEND);
        // Drawn between the menu and its highlight box.
        const std::vector<Draw> draws = Draws();
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[0].what, "Options");
        EXPECT_EQ(draws[2].what, "rect");
    }
}

TEST_F(Menus, KeyListShrinksOnShortScreensAndPulsesItsQuitLine) {
    struct Case {
        int height;
        float scale;
    };
    // 760 rows is the tallest height that is shrunk to 0.8; one more row draws at full size.
    for (const Case& c : {Case{760, 0.8f}, Case{761, 1}, Case{1080, 1}}) {
        SCOPED_TRACE(c.height);
        Screen(1280, c.height);
        // Set again on each pass, because the previous ListControls cleared it.
        MENUS = 1;
        ListControls();
        EXPECT_EQ(MENUS, 0) << "the key list closes the menu";
        const std::vector<Draw> list = Named("Control");
        ASSERT_EQ(list.size(), 1u);
        const float cx = 640, cy = 0.5f * (c.height - 186);
        EXPECT_FLOAT_EQ(list[0].x, cx);
        EXPECT_FLOAT_EQ(list[0].y, cy);
        EXPECT_FLOAT_EQ(list[0].scaleX, c.scale);
        EXPECT_NEAR(list[0].alpha, 1, 1e-6);
        const std::vector<Draw> boxes = Named("rect");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FLOAT_EQ(boxes[0].x, cx + 40 * c.scale);
        EXPECT_FLOAT_EQ(boxes[0].y, cy + 209 * c.scale);
        EXPECT_NEAR(boxes[0].w, 240 * c.scale, 1e-4);
        EXPECT_NEAR(boxes[0].h, 28 * c.scale, 1e-4);
        EXPECT_EQ(boxes[0].blend, LIGHTBLEND);
        EXPECT_EQ((std::vector{boxes[0].red, boxes[0].green, boxes[0].blue}),
                  (std::vector{96, 0, 0}));
        EXPECT_EQ(GetBlend(), ALPHABLEND);
        float sx, sy;
        GetScale(sx, sy);
        // The scale is back to 1 after the list, so later draws are not shrunk.
        EXPECT_EQ(sx, 1);
    }
    struct Pulse {
        int count;
        float alpha;
    };
    // The quit line's alpha follows |Count mod 120 - 60| / 60. For example, 1234 mod 120 = 34
    // gives 26/60.
    const Pulse pulses[] = {{0, 1},   {30, 0.5f},        {60, 0}, {90, 0.5f}, {119, 59.0f / 60},
                            {240, 1}, {1234, 26.0f / 60}};
    for (const Pulse& p : pulses) {
        Count = p.count;
        Clear();
        ListControls();
        // The layer keeps alpha in 255ths.
        EXPECT_NEAR(Named("rect")[0].alpha, p.alpha, 1.0 / 255) << p.count;
    }
}

}  // namespace

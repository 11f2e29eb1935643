/*
 * Tests the position display in the instrument panel. DisplayOffset measures the plane's distance
 * from the nearer reference point, with reference points 84480 apart. DisplayZoomTarget turns that
 * offset and the height into a zoom of 2, 1 or 0.5. EaseDisplayZoom moves GD toward that zoom
 * frame by frame, writing GD_S and GD_K as it goes. The Display fixture runs DrawMid into the
 * recording and keeps only the draws clipped to the panel's window, then checks the chart, the
 * approach line and hills over land, and the dots for the player, other planes and balloons.
 */
#include "hud/position_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hud/overlays.h"
#include "hud_fixture.h"

namespace {

using hud_test::Draw;
using hud_test::Overlays;

// The offset is xx less the nearer multiple of 84480, cut toward zero: 90000.9 gives 5520 and
// 168000 gives -960. Exactly halfway (42240, 126720) still counts from the lower point; one unit
// past halfway counts back from the upper point.
TEST(PositionDisplay, OffsetIsTakenFromTheNearerReferencePoint) {
    struct Case {
        float xx;
        int offset;
    };
    const Case cases[] = {
        {0, 0},         {5000.7f, 5000}, {42240, 42240},   {42241, -42239},
        {84480, 0},     {84479.5f, 0},   {126720, 42240},  {126721, -42239},
        {168000, -960}, {168959.5f, 0},  {90000.9f, 5520},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayOffset(c.xx), c.offset) << c.xx;
}

// The boxes nest around the reference point. The target is 2 while |offset| < 10560 and yy >
// -7920, else 1 while |offset| < 21120 and yy > -15840, else 0.5. Each border value falls in the
// outer box, and a positive height such as 300 stays in the inner one.
TEST(PositionDisplay, ZoomTargetFollowsTheChartsBoxes) {
    struct Case {
        int offset;
        float yy;
        float target;
    };
    const Case cases[] = {
        {0, 0, 2},         {10559, -7919, 2}, {-10559, -7919, 2}, {10560, -7919, 1},
        {-10560, 0, 1},    {0, -7920, 1},     {21119, -15839, 1}, {21120, 0, 0.5f},
        {-21120, 0, 0.5f}, {0, -15840, 0.5f}, {42240, 0, 0.5f},   {0, 300, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayZoomTarget(c.offset, c.yy), c.target) << c.offset << " " << c.yy;
    }
}

// Frames until GD settles within a millionth of the target, with the phase
// running as TextOver runs it.
int FramesToSettle(float from, float target, int phase) {
    GD = from;
    Cont6 = static_cast<Byte>(phase);
    int frames = 0;
    // The cap of 2000 ends a run that never settles; such a run returns 2000 and fails the counts
    // below.
    for (; frames < 2000; ++frames) {
        // The check comes before any easing, so a start already at the target takes 0 frames.
        if (std::abs(target - GD) <= 0.000001f) break;
        EaseDisplayZoom(target);
        Cont6 = Cont6 < 6 ? static_cast<Byte>(Cont6 + 1) : 0;
    }
    return frames;
}

// Each pair takes the same number of frames in both directions and from every start phase. Above
// 0.499 the phase never holds the easing back.
TEST(PositionDisplay, EasesBetweenZoomsInTheFramesItTakes) {
    struct Case {
        float from, target;
        int frames;
    };
    const Case cases[] = {{1, 2, 176},    {2, 1, 176},    {0.5f, 1, 110},
                          {1, 0.5f, 110}, {0.5f, 2, 243}, {2, 0.5f, 243}};
    for (const Case& c : cases) {
        for (int phase = 0; phase < 7; ++phase) {
            EXPECT_EQ(FramesToSettle(c.from, c.target, phase), c.frames)
                << c.from << " to " << c.target << " from phase " << phase;
        }
    }
    // From a sortie start the display opens on two frames of every seven
    // until it passes 0.499, then every frame: 328 to 331 frames in all.
    int fastest = 1000, slowest = 0;
    // Below 0.499 only some phases move GD, so the start phase matters here: the seven starts
    // spread over 3 frames.
    for (int phase = 0; phase < 7; ++phase) {
        const int frames = FramesToSettle(0.3125f, 2, phase);
        fastest = std::min(fastest, frames);
        slowest = std::max(slowest, frames);
    }
    EXPECT_EQ(fastest, 328);
    EXPECT_EQ(slowest, 331);
}

TEST(PositionDisplay, ZoomAndDotSizesAreWrittenOnlyWhileEasing) {
    struct Case {
        float gd;
        int phase;
        float target;
        float gdAfter;
    };
    // Below 0.499, phases 0 and 3 add 0.0075 toward either target, while phases 1 and 4 leave GD
    // alone. A GD of exactly 0.499 is still slow; 0.4991 already moves.
    const Case cases[] = {
        // The first frame after a sortie start, off and on the slow phases.
        {0.3125f, 1, 2, 0.3125f},
        {0.3125f, 0, 2, 0.32f},
        {0.3125f, 3, 0.5f, 0.32f},
        {0.499f, 4, 2, 0.499f},
        {0.499f, 3, 2, 0.5065f},
        {0.4991f, 4, 2, 0.5066f},
        // Within the last step a fifth of the gap closes.
        {1.99f, 4, 2, 1.992f},
        {0.52f, 4, 0.5f, 0.516f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gd);
        SCOPED_TRACE(c.phase);
        GD = c.gd;
        // GD_S and GD_K start at -1 so that any write is seen. Written values follow the new GD:
        // 0.32 gives 5 / 0.32 = 15.625 and 0.00834 × 0.32 = 0.0026688.
        GD_S = GD_K = -1;
        Cont6 = static_cast<Byte>(c.phase);
        EaseDisplayZoom(c.target);
        EXPECT_NEAR(GD, c.gdAfter, 1e-6);
        EXPECT_FLOAT_EQ(GD_S, 5 / c.gdAfter);
        EXPECT_FLOAT_EQ(GD_K, 0.00834f * c.gdAfter);
    }
    // A gap of 5e-7 is within the millionth that counts as settled, so the call leaves GD, GD_S
    // and GD_K untouched.
    GD = 2.0000005f;
    GD_S = GD_K = -1;
    EaseDisplayZoom(2);
    EXPECT_EQ(GD, 2.0000005f);
    EXPECT_EQ(GD_S, -1) << "settled: nothing written";
    EXPECT_EQ(GD_K, -1);
}

class Display : public Overlays {
  protected:
    // Sets a level plane at offset 0 over land on 1280 x 1024, with no planes or balloons, settled
    // at zoom 2. Zoom 2 is the target at YY 0, so DrawMid eases nothing until a test changes the
    // place.
    void SetUp() override {
        Overlays::SetUp();
        Screen(1280, 1024);
        XX.fill(0);
        YY.fill(0);
        BALON.fill(0);
        XBL.fill(0);
        YBL.fill(0);
        OCEAN = 0;
        OPTS = 1;
        PLANS = 0;
        START = 1;
        SLOPEL = SLOPER = 1;
        Cont6 = 1;
        Settle(2);
    }

    // GD already at its target, so a frame draws without easing.
    void Settle(float gd) {
        // Uses the same formulas EaseDisplayZoom writes, so the sizes match GD as if easing had
        // just ended there.
        GD = gd;
        GD_S = 5 / gd;
        GD_K = 0.00834f * gd;
    }

    // The display's draws: everything after DrawMid narrows the viewport.
    std::vector<Draw> DisplayDraws() {
        Clear();
        DrawMid();
        std::vector<Draw> out;
        for (const Draw& d : Draws()) {
            // Only the display's draws have their viewport top at GH - 162, and this test picks
            // them out of the frame's other draws.
            if (d.vpY == GH - 162) out.push_back(d);
        }
        return out;
    }

    std::vector<Draw> Dots() {
        std::vector<Draw> out;
        for (const Draw& d : DisplayDraws()) {
            if (d.what == "oval") out.push_back(d);
        }
        return out;
    }
};

TEST_F(Display, ClipsToTheWindowOfThePanel) {
    for (int width : {1024, 1920}) {
        Screen(width, 1080);
        const std::vector<Draw> draws = DisplayDraws();
        ASSERT_FALSE(draws.empty());
        for (const Draw& d : draws) {
            // The window is 364 x 155, centred across the screen, with its top 162 above the
            // bottom. At width 1024 it starts at x 330.
            EXPECT_EQ((std::vector{d.vpX, d.vpY, d.vpW, d.vpH}),
                      (std::vector{width / 2 - 182, 1080 - 162, 364, 155}))
                << d.what;
            EXPECT_NEAR(d.alpha, 0.875f, 1e-6) << "the strip's alpha";
            EXPECT_FLOAT_EQ(d.lineWidth, 1);
        }
    }
}

TEST_F(Display, ShowsTheChartOfThePlaceAtTheZoomsVersion) {
    struct Case {
        float xx;
        Byte opts;
        float gd, yy;  // GD before the frame's easing; the height sets the target
        const char* chart;
        float scale;
    };
    // Targets: 2 at YY 0, 1 at -10000, 0.5 at -20000. Easing toward 1 takes
    // 0.0075 off first, which puts the last two land cases just either side
    // of 1.99.
    const Case cases[] = {
        {1000, 1, 2, 0, "XYdspLF", 1},
        {1000, 3, 1.99751f, -10000, "XYdspLF", 1},
        {1000, 2, 1.99749f, -10000, "XYdspLH", 1.98999f},
        {160000, 1, 0.5f, -20000, "XYdspLH", 0.5f},
        {84480, 0, 2, 0, "XYdspAF", 1},
        {84480, 1, 1, -10000, "XYdspAH", 1},
        {84480, 2, 2, 0, "XYdspSF", 1},
        {84480, 3, 2, 0, "XYdspSF", 1},
        {84480, 2, 0.5f, -20000, "XYdspSH", 0.5f},
        {84480, 3, 0.5f, -20000, "XYdspSH", 0.5f},
    };
    // F versions are drawn at scale 1 while GD after the frame's easing stays from about 1.99 up
    // (1.99001 is F, 1.98999 is H). H versions are drawn at scale GD. Over land the letter is L
    // whatever OPTS is; at sea, OPTS 0 or 1 gives A and OPTS 2 or 3 gives S.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        SCOPED_TRACE(c.gd);
        XX[0] = c.xx;
        // The sea lies exactly where the offset is measured from 84480, which is xx strictly
        // between 42240 and 126720.
        OCEAN = c.xx > 42240 && c.xx < 126720;
        OPTS = c.opts;
        YY[0] = c.yy;
        Settle(c.gd);
        int charts = 0;
        for (const Draw& d : DisplayDraws()) {
            // The prefix test uses rfind from position 0, so it only matches names that start with
            // XYdsp.
            if (d.what.rfind("XYdsp", 0) != 0) continue;
            ++charts;
            EXPECT_EQ(d.what, c.chart);
            EXPECT_FLOAT_EQ(d.x, 640);
            EXPECT_FLOAT_EQ(d.y, 1024 - 19);
            EXPECT_NEAR(d.scaleX, c.scale, 1e-5);
            EXPECT_EQ((std::vector{d.red, d.green, d.blue}), (std::vector{255, 255, 255}));
        }
        EXPECT_EQ(charts, 1);
    }
}

TEST_F(Display, OverLandTheApproachLineAndHillsFollowThePeakSettings) {
    struct Case {
        Byte left, right;
        float gd;
    };
    const Case cases[] = {{1, 1, 2}, {4, 2, 2}, {3, 4, 1}, {2, 1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left * 10 + c.right);
        SLOPEL = c.left;
        SLOPER = c.right;
        // The height is chosen so the target equals gd, and the frame draws without easing.
        YY[0] = c.gd == 2 ? 0 : c.gd == 1 ? -10000 : -20000;
        Settle(c.gd);
        // The line and the hills use 1 at the full chart, otherwise half of GD: 0.5 at zoom 1 and
        // 0.25 at zoom 0.5.
        const float u = c.gd >= 1.99f ? 1 : 0.5f * c.gd;
        std::vector<Draw> lines, hills;
        for (const Draw& d : DisplayDraws()) {
            if (d.what == "line") lines.push_back(d);
            if (d.what == "poly") hills.push_back(d);
        }
        ASSERT_EQ(lines.size(), 1u);
        const Draw& line = lines[0];
        EXPECT_EQ((std::vector{line.red, line.green, line.blue}), (std::vector{200, 0, 0}));
        EXPECT_FLOAT_EQ(line.x, 640);
        EXPECT_FLOAT_EQ(line.y, 1024 - 19);
        // 360 units up to the left at 3 degrees per peak setting.
        const double rad = 3.0 * c.left * M_PI / 180;
        EXPECT_NEAR(line.w, 640 - 360 * u * std::cos(rad), 1e-3);
        EXPECT_NEAR(line.h, 1024 - 19 - 360 * u * std::sin(rad), 1e-3);

        // The left hill comes first, then the right. Each gets its height from its own peak
        // setting through scaleY.
        ASSERT_EQ(hills.size(), 2u);
        const float peaks[2] = {static_cast<float>(c.left), static_cast<float>(c.right)};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ((std::vector{hills[i].red, hills[i].green, hills[i].blue}),
                      (std::vector{0, 180, 0}));
            EXPECT_NEAR(hills[i].rotation, 0, 1e-5);
            EXPECT_FLOAT_EQ(hills[i].scaleX, u);
            EXPECT_FLOAT_EQ(hills[i].scaleY, u * peaks[i]);
            // Peak vertex: 350 units to the side, 16 up.
            EXPECT_FLOAT_EQ(hills[i].args[2], i == 0 ? -350 : 350);
            EXPECT_FLOAT_EQ(hills[i].args[3], -16);
        }
    }
    // Over the sea the charts carry their own approach line.
    XX[0] = 84480;
    // At offset 0 over the sea, at the settled zoom 2, neither the red line nor any hill polygon
    // appears.
    OCEAN = 1;
    for (const Draw& d : DisplayDraws()) {
        EXPECT_NE(d.what, "line");
        EXPECT_NE(d.what, "poly");
    }
}

TEST_F(Display, DotsStandAtTheirDistancesAndHeights) {
    Screen(1280, 1024);
    const float ox = 640, oy = 1024 - 19;
    XX[0] = 84480 + 1000.6f;  // offset 1000 from the sea zone's middle
    OCEAN = 1;
    YY[0] = -2000;
    PLANS = 2;
    XX[1] = XX[0] + 3000;
    YY[1] = -500;
    XX[2] = XX[0] - 6000;
    YY[2] = -60000;  // held at 33000 ft
    DOWN[2] = 1;     // shot down, still shown
    START = 24;
    // Balloon states 1 and 2 are drawn and 0 is not, so balloons 0 and 2 appear.
    BALON = {1, 0, 2, 0, 0, 0, 0, 0};
    XBL[0] = XX[0] + 500;
    YBL[0] = -1500;
    XBL[2] = XX[0] - 100;
    YBL[2] = -40;
    Settle(2);
    const float k = 0.01668f;  // pixels per foot at zoom 2

    struct Want {
        float x, y;
        int red, green, blue;
    };
    // Dots come in order: the player, then the planes, then the balloons. Each sits at offset × k
    // across and height × k down from the chart origin, less 2.5. The player's height gains an
    // extra -62 and its corner shift is 3. For example, plane 1 lands at 640 + 4000 × 0.01668 -
    // 2.5 = 704.22.
    const Want want[] = {
        {1000 * k - 3, (-2000 - 62) * k - 3, 10, 10, 220},
        {4000 * k - 2.5f, -500 * k - 2.5f, 220, 10, 10},
        {-5000 * k - 2.5f, -33000 * k - 2.5f, 220, 10, 10},
        {1500 * k - 2.5f, -1500 * k - 2.5f, 100, 100, 100},
        {900 * k - 2.5f, -40 * k - 2.5f, 100, 100, 100},
    };
    const std::vector<Draw> dots = Dots();
    ASSERT_EQ(dots.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(dots[i].x, ox + want[i].x, 1e-3);
        EXPECT_NEAR(dots[i].y, oy + want[i].y, 1e-3);
        EXPECT_NEAR(dots[i].w, 5, 1e-5) << "5 x 5 pixels at any zoom";
        EXPECT_NEAR(dots[i].h, 5, 1e-5);
        EXPECT_EQ((std::vector{dots[i].red, dots[i].green, dots[i].blue}),
                  (std::vector{want[i].red, want[i].green, want[i].blue}));
    }
}

TEST_F(Display, DotsForOnlyWhatTakesPart) {
    struct Case {
        Byte start, plans;
        std::array<Byte, 8> balloons;
        int dots;
    };
    // Each case draws the player, one dot per PLANS, and, only from START 24 on, one dot per
    // nonzero BALON entry.
    const Case cases[] = {
        {23, 3, {1, 1, 1, 1, 1, 1, 1, 1}, 4},  // no balloons before the balloon sorties
        {24, 0, {1, 1, 0, 2, 0, 0, 0, 0}, 4},  // flying and exploded ones, no aircraft
        {26, 1, {0, 0, 0, 0, 0, 0, 0, 0}, 2},
        {1, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        START = c.start;
        PLANS = c.plans;
        BALON = c.balloons;
        EXPECT_EQ(Dots().size(), static_cast<std::size_t>(c.dots)) << int{c.start};
    }
}

TEST_F(Display, AHighPlayerIsDrawnAt33000FeetInsideTheWindow) {
    Screen(1280, 1024);
    XX[0] = 100000;
    OCEAN = 1;
    YY[0] = -40000;
    Settle(0.5f);
    const std::vector<Draw> dots = Dots();
    ASSERT_EQ(dots.size(), 1u);
    // At 33000 ft and zoom 0.5 the dot's top is at 1005 - 140.6 = 864.4, just under the window's
    // top edge at 1024 - 162 = 862.
    EXPECT_NEAR(dots[0].y - (1024 - 19), -140.6f, 0.05f);
    EXPECT_NEAR(dots[0].w, 5, 1e-5);
}

TEST_F(Display, EasesInEveryFrameItIsDrawnPausedOrNot) {
    // Zoom 1 with target 2 at YY 0: on phase 1, and while paused, GD still gains 0.0075 in one
    // DrawMid.
    Settle(1);
    YY[0] = 0;
    PAUSE = 1;
    Cont6 = 1;
    DrawMid();
    EXPECT_NEAR(GD, 1.0075f, 1e-6);
    // The pause flag is put back by hand so it does not carry into later tests.
    PAUSE = 0;
}

}  // namespace

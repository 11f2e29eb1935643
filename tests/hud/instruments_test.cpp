/*
 * Checks the instrument strip that DrawMid draws at the bottom of the screen by running it on the
 * fixture's pretend screen and reading back the recorded draws. The Strip fixture pins the flight
 * globals the strip reads before each test. StripDraws keeps only the draws made while the
 * viewport is still the strip's, so the position display's later draws don't mix in. Each test
 * sets a few globals, redraws, and compares positions, angles, colours or text with worked values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/overlays.h"
#include "hud_fixture.h"

namespace {

using hud_test::Draw;
using hud_test::Overlays;

class Strip : public Overlays {
  protected:
    // These globals keep whatever an earlier test left in them, so every needle value starts at
    // zero and the lamp, sea and sortie flags at fixed values.
    void SetUp() override {
        Overlays::SetUp();
        REC[0] = YY[0] = XAd[0] = THROT[0] = 0;
        XX[0] = 500;
        FLASH = 0;
        OCEAN = 0;
        PLANS = 0;
        START = 1;
        GD = 2;
        GD_S = 2.5f;
        GD_K = 0.01668f;
    }

    // The strip's own draws: everything DrawMid draws before it narrows the
    // viewport to the position display.
    std::vector<Draw> StripDraws() {
        Clear();
        DrawMid();
        std::vector<Draw> out;
        for (const Draw& d : Draws()) {
            // GH - 168 is the strip's top row, as the ground rect's viewport shows. The first draw
            // under any other viewport ends the strip, and everything after it is dropped.
            if (d.vpY != GH - 168) break;
            out.push_back(d);
        }
        return out;
    }

    std::vector<Draw> Needles() {
        std::vector<Draw> out;
        for (const Draw& d : StripDraws()) {
            if (d.what == "Needle") out.push_back(d);
        }
        return out;
    }
};

TEST_F(Strip, FillsTheBottomRowsThenLaysThePanelOverThem) {
    // 1024 draws the panel alone while 1025 already gets side fills, so the pair brackets the
    // width where they start.
    for (int width : {1024, 1025, 1920}) {
        SCOPED_TRACE(width);
        Screen(width, 1080);
        const std::vector<Draw> draws = StripDraws();
        ASSERT_GE(draws.size(), 2u);
        const Draw& ground = draws[0];
        EXPECT_EQ(ground.what, "rect");
        EXPECT_EQ((std::vector{ground.vpX, ground.vpY, ground.vpW, ground.vpH}),
                  (std::vector{0, 1080 - 168, width, 168}));
        EXPECT_FLOAT_EQ(ground.x, 0);
        EXPECT_FLOAT_EQ(ground.y, 1080 - 168);
        EXPECT_FLOAT_EQ(ground.w, width);
        EXPECT_FLOAT_EQ(ground.h, 168);
        EXPECT_EQ((std::vector{ground.red, ground.green, ground.blue}), (std::vector{10, 10, 10}));
        EXPECT_NEAR(ground.alpha, 0.875f, 1e-6);

        std::vector<std::string> pictures;
        for (const Draw& d : draws) {
            if (d.what == "Instru" || d.what == "InstruW") {
                pictures.push_back(d.what + " " +
                                   std::to_string(static_cast<int>(d.x - width / 2)));
                EXPECT_FLOAT_EQ(d.y, 1080 - 82);
                EXPECT_EQ((std::vector{d.red, d.green, d.blue}), (std::vector{222, 222, 222}));
                EXPECT_NEAR(d.alpha, 0.875f, 1e-6);
            }
        }
        // The side fills only when the panel picture cannot cover the width.
        if (width == 1024) {
            EXPECT_EQ(pictures, (std::vector<std::string>{"Instru 0"}));
        } else {
            EXPECT_EQ(pictures,
                      (std::vector<std::string>{"InstruW 768", "InstruW -768", "Instru 0"}));
        }
    }
}

TEST_F(Strip, NeedlesTurnWithTheirValuesInOrderAndColour) {
    Screen(1280, 1024);
    struct Case {
        float rec, yy, xad, throt;
        float elevator, altimeter, airspeed, throttle;  // degrees, clockwise
    };
    // Needles point to 9 o'clock unturned; 12 o'clock is +90, 3 o'clock 180.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 90, 90, 0},
        // Full pull (-45) points up at the dial's +45 mark; 50 % throttle up.
        {-45, -250, 168.78f, 50, 90, 180, 180, 90},
        // Full push points down; 100 knots (168.78 ft/s) at 3 o'clock; full
        // throttle at 3 o'clock.
        {45, -500, 337.56f, 100, -90, 270, 270, 180},
        // A full turn per 1000 ft: just short of it, and past it again.
        {10, -999.5f, 0, 0, -20, 449.82f, 90, 0},
        {0, -1000, 0, 0, 0, 450, 90, 0},
        // 800 ft/s (474 knots) runs past the top, to the 74-knot mark.
        {0, 0, 800, 0, 0, 90, 516.592f, 0},
    };
    // Offsets from the screen's middle (640) and bottom (1024), in the needles' draw order:
    // elevator, altimeter, airspeed, throttle. The colours follow the same order.
    const float pivots[4][2] = {{-424, -86.5f}, {-266.5f, -86.5f}, {268.5f, -86.5f}, {425, -86.5f}};
    const int colours[4][3] = {{160, 20, 20}, {20, 20, 200}, {10, 80, 10}, {20, 20, 20}};
    for (const Case& c : cases) {
        // The sum of the four inputs tells the cases apart in a failure, for example -76.22 for
        // the second case.
        SCOPED_TRACE(c.rec + c.yy + c.xad + c.throt);
        REC[0] = c.rec;
        YY[0] = c.yy;
        XAd[0] = c.xad;
        THROT[0] = c.throt;
        const std::vector<Draw> needles = Needles();
        ASSERT_EQ(needles.size(), 4u);
        // The table fits -2 x REC, 90 - 0.36 x YY, 90 + 0.53324 x XAd and 1.8 x THROT. For
        // example, XAd 168.78 gives 90 + 90.0 = 180.
        const float want[4] = {c.elevator, c.altimeter, c.airspeed, c.throttle};
        for (int i = 0; i < 4; ++i) {
            const Draw& n = needles[i];
            // The matrix gives the angle back within a turn.
            float turn = n.rotation - want[i];
            // atan2 returns an angle within one turn, so the difference is folded: for a wanted
            // 449.82 the matrix gives 89.82, turn is -360, round(-1) is -1, and the fold leaves 0.
            turn -= 360.0f * std::round(turn / 360.0f);
            EXPECT_NEAR(turn, 0, 2e-3) << "needle " << i;
            EXPECT_FLOAT_EQ(n.x, 640 + pivots[i][0]) << "needle " << i;
            EXPECT_FLOAT_EQ(n.y, 1024 + pivots[i][1]) << "needle " << i;
            EXPECT_FLOAT_EQ(n.scaleX, 1);
            EXPECT_EQ((std::vector{n.red, n.green, n.blue}),
                      (std::vector{colours[i][0], colours[i][1], colours[i][2]}))
                << "needle " << i;
        }
    }
}

TEST_F(Strip, ThousandsOfFeetStandUprightUnderTheAltimeterNeedle) {
    Screen(1280, 1024);
    struct Case {
        float yy;
        const char* shown;
    };
    // Below sea level (in the water) reads 0, never a minus sign.
    const Case cases[] = {{0, "0"},       {-999.5f, "0"}, {-1000, "1"},
                          {-25000, "25"}, {3, "0"},       {-31999, "31"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yy);
        // Only whole thousands count, and the value is cut down rather than rounded: -999.5 reads
        // 0 and -31999 reads 31.
        YY[0] = c.yy;
        // This turns the elevator needle to -60 degrees before the digits are drawn, so upright
        // glyphs show that the rotation was reset.
        REC[0] = 30;
        const std::vector<Draw> draws = StripDraws();
        std::string text;
        std::size_t firstGlyph = 0, altimeter = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const Draw& d = draws[i];
            if (d.what == "glyph") {
                if (text.empty()) {
                    firstGlyph = i;
                    EXPECT_FLOAT_EQ(d.x, 640 - 276);
                    EXPECT_FLOAT_EQ(d.y, 1024 - 77);
                }
                EXPECT_NEAR(d.rotation, 0, 1e-4) << "upright after the elevator needle";
                EXPECT_FLOAT_EQ(d.scaleX, 1);
                EXPECT_EQ((std::vector{d.red, d.green, d.blue}), (std::vector{160, 20, 20}));
                text += d.glyph;
            }
            // The altimeter needle is the one drawn with blue 200. If none is found, altimeter
            // stays 0 and the order check fails.
            if (d.what == "Needle" && d.blue == 200) altimeter = i;
        }
        EXPECT_EQ(text, c.shown);
        EXPECT_LT(firstGlyph, altimeter) << "the needle passes over the digits";
    }
}

TEST_F(Strip, TurboLampLightsWithFlashAndAnOpenThrottle) {
    Screen(1280, 1024);
    struct Case {
        Byte flash;
        float throt;
        bool lit;
    };
    // Throttle 0.1 stays dark and 0.2 lights, so the threshold lies between them. FLASH 0 keeps
    // the lamp dark even at full throttle.
    const Case cases[] = {{1, 0.1f, false}, {1, 0.2f, true}, {0, 100, false}, {1, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throt + c.flash);
        FLASH = c.flash;
        THROT[0] = c.throt;
        std::vector<Draw> lamps;
        for (const Draw& d : StripDraws()) {
            // The lamp is the only strip rect with red 200; the ground rect is 10, 10, 10.
            if (d.what == "rect" && d.red == 200) lamps.push_back(d);
        }
        ASSERT_EQ(lamps.size(), c.lit ? 1u : 0u);
        if (!c.lit) continue;
        EXPECT_EQ((std::vector{lamps[0].green, lamps[0].blue}), (std::vector{100, 20}));
        EXPECT_FLOAT_EQ(lamps[0].x, 640 + 483);
        EXPECT_FLOAT_EQ(lamps[0].y, 1024 - 164);
        EXPECT_FLOAT_EQ(lamps[0].w, 20);
        EXPECT_FLOAT_EQ(lamps[0].h, 25);
    }
}

}  // namespace

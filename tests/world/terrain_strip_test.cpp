/*
 * Checks the terrain strip stage, which draws one world column every 8 ft across the view: a wave
 * block and a tilted wave bar on open sea, then an underground block and a land bar where land
 * stands. The fixture's helpers rebuild each column's expected draw from the same phase formulas
 * and from the YT, CT, RT and CB tables. The tests compare those against the recorded draws in
 * order, then check the wave stretch, the column count at several screens and zooms, the wrap
 * across the lap seam, and the drawing state the stage leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ground_fixture.h"

namespace {

using ground_test::Draw;
using ground_test::Matrix;

class TerrainStripTest : public ground_test::GroundStage {
  protected:
    // What one column should draw, worked out from the strip's rules.
    struct Want {
        // The picture and frame are compared by identity, so a draw with the right place but the
        // wrong image still fails.
        const TImage* image;
        int frame;
        // This is an offset from YOS; Expect adds YOS before comparing. A negative value stands
        // above the sea line.
        float y;  // from the sea line
        Matrix m;
        int red, green, blue;
        float alpha;
    };

    // The wave block's matrix has a vertical scale of 1 and a horizontal scale of GG, so at zoom
    // 0.5 it differs from a bar's (GG, GG).
    static Want Sea(int c) {
        return {Waves.get(), 0, SeaY(c), Matrix::Of(0, GG, 1), 80, 100, 200, 0.875f};
    }
    // The phase grows 67 per unit of TT and about 17.05 per column, truncated and wrapped to
    // 0..359. The result, 12 GG (sin − 1), runs from −24 GG up to 0, so a wave never drops below
    // the sea line.
    static float SeaY(int c) {
        const int phase = static_cast<int>(67.0 * TT + 17.045454 * c) % 360;
        return static_cast<float>(12.0 * GG * std::sin(phase * 3.14159265358979323846 / 180) -
                                  12.0 * GG);
    }
    // The bar's tilt follows the slope of the same wave. With cos(phase) at 1 it peaks at
    // 17.045454 × 0.45 ≈ 7.67 degrees.
    static double Tilt(int c) {
        const int phase = static_cast<int>(67.0 * TT + 17.045454 * c) % 360;
        return std::cos(phase * 3.14159265358979323846 / 180) * 17.045454 * 0.45;
    }
    // The wave bar uses frame 5 of Surface, drawn white at the same height as the block and turned
    // by the wave's tilt.
    static Want SeaBar(int c) {
        return {Surface.get(), 5, SeaY(c), Matrix::Of(Tilt(c), GG, GG), 255, 255, 255, 0.875f};
    }
    // The underground block stands at the column's height scaled by GG, takes its tint from CB,
    // and is nearly opaque at 0.995.
    static Want Under(int c) {
        return {UnderG.get(), 0,        GG * YT[c], Matrix::Of(0, GG, 1),
                CB[c][0],     CB[c][1], CB[c][2],   0.995f};
    }
    // The land bar's frame comes from CT and its turn from RT, so the land's code and slope decide
    // its look.
    static Want LandBar(int c) {
        return {Surface.get(), CT[c], GG * YT[c], Matrix::Of(RT[c], GG, GG), 255, 255, 255, 0.875f};
    }

    // A failed expectation names the column and the draw index through `what`, so one failing draw
    // can be told apart from the rest of the strip.
    static void Expect(const Draw& d, const Want& w, float x, const std::string& what) {
        EXPECT_EQ(d.image, w.image) << what;
        EXPECT_EQ(d.frame, w.frame) << what;
        EXPECT_NEAR(d.x, x, 1e-3) << what;
        EXPECT_NEAR(d.y, YOS + w.y, 1e-3) << what;
        EXPECT_NEAR(d.ix, w.m.ix, 1e-5) << what;
        EXPECT_NEAR(d.iy, w.m.iy, 1e-5) << what;
        EXPECT_NEAR(d.jx, w.m.jx, 1e-5) << what;
        EXPECT_NEAR(d.jy, w.m.jy, 1e-5) << what;
        EXPECT_EQ(d.red, w.red) << what;
        EXPECT_EQ(d.green, w.green) << what;
        EXPECT_EQ(d.blue, w.blue) << what;
        EXPECT_FLOAT_EQ(d.alpha, w.alpha) << what;
    }
};

TEST_F(TerrainStripTest, EachColumnDrawsItsSeaItsLandOrBothWithItsOwnStateAndPlace) {
    // At zoom 0.5 a block's scale (GG, 1) and a bar's (GG, GG) differ.
    Screen(1280, 800, 0.5f);
    // A fractional TT gives each column a different wave phase, so a wrong column index shows up
    // as a wrong height or tilt.
    TT = 10.3f;
    // Terrain 300 ft below the sea line leaves every untouched column as open sea.
    YT.fill(300);
    // 8 ft per column puts column 5176 at screen x 0.
    XOS = 8 * 5176;
    const auto land = [](int c, float height, Byte code, float slope, Byte r, Byte g, Byte b) {
        YT[c] = height;
        CT[c] = code;
        RT[c] = slope;
        CB[c] = {r, g, b};
    };
    // Column 5176 lies before the wave stretch, so only its land draws appear, with no sea
    // underneath.
    land(5176, -40, 4, 5, 20, 60, 20);  // a hill, off the waves
    // A red component of 0 in CB skips the underground block, leaving the land bar alone.
    land(5177, -40, 0, -3, 0, 90, 90);  // no underground: red component 0
    land(5182, -20, 3, 2, 90, 70, 40);  // a beach: land over the waves
    // The deck stands 12 ft below the sea line and its CB is zero, so it draws the waves and then
    // only a land bar.
    land(5183, 12, 0, 0, 0, 0, 0);      // a deck below the sea line, over the waves
    struct Case {
        int column;
        std::vector<Want> draws;
    };
    const Case cases[] = {
        {5176, {Under(5176), LandBar(5176)}},
        {5177, {LandBar(5177)}},
        {5178, {}},  // open sea off the waves: nothing
        {5180, {}},
        {5181, {Sea(5181), SeaBar(5181)}},  // the first column with waves
        {5182, {Sea(5182), SeaBar(5182), Under(5182), LandBar(5182)}},
        {5183, {Sea(5183), SeaBar(5183), LandBar(5183)}},
        {5184, {Sea(5184), SeaBar(5184)}},
    };
    Strip();
    const std::vector<Draw> draws = Draws();
    std::size_t at = 0;
    for (const Case& c : cases) {
        // At zoom 0.5, GG_4 is 2, so column 5181 lands at (5181 × 8 − 5176 × 8) × 2 = 80.
        const float x = (8.0f * c.column - XOS) * GG_4;
        // `at` walks the recorded draws across all cases in one run, so the expected order within
        // the strip is checked too. Column 5179 has no case and must add no draws.
        for (std::size_t k = 0; k < c.draws.size(); ++k, ++at) {
            ASSERT_LT(at, draws.size());
            Expect(draws[at], c.draws[k], x,
                   "column " + std::to_string(c.column) + " draw " + std::to_string(k));
        }
    }
    // The cases cover the 9 columns 5176 to 5184. Every other of the BRICKS + 2 columns must add
    // exactly one wave block and one wave bar.
    EXPECT_EQ(draws.size(), at + 2 * (BRICKS + 2 - 9));  // waves on the rest
}

TEST_F(TerrainStripTest, TheWavesEndWhereTheSeaStretchEnds) {
    YT.fill(300);
    XOS = 8 * 15930;
    Strip();
    std::vector<int> waveColumns;
    for (const Draw& d : Draws()) {
        // The draw's screen x is turned back into a column: x / GG_4 / 8 counts columns from the
        // view's left edge at 15930.
        if (d.image == Waves.get())
            waveColumns.push_back(static_cast<int>(std::lround(d.x / GG_4 / 8)) + 15930);
    }
    EXPECT_EQ(waveColumns, (std::vector<int>{15930, 15931, 15932, 15933, 15934, 15935, 15936, 15937,
                                             15938, 15939}));
}

TEST_F(TerrainStripTest, TheStripHasBricksPlusTwoColumnsAtEveryScreenAndZoom) {
    struct Case {
        int width;
        float zoom;
        // For example, 1920 px at zoom 0.1875 gives 40.5 × 1.5 / 0.1875 = 324, plus 2 makes 326.
        int columns;  // Ceil(40.5 * width / 1280 / zoom) + 2
    };
    constexpr Case kCases[] = {
        {1280, 1, 43}, {1920, 0.1875f, 326}, {1920, 1.25f, 51}, {1024, 0.25f, 132}};
    Flat(-8, 0);
    // A zero CB drops the underground block, so the draw count equals the column count.
    CB.fill({0, 0, 0});  // one bar per column
    for (const Case& c : kCases) {
        Screen(c.width, 800, c.zoom);
        driver.Clear();
        const PassValues pass = Strip();
        const std::vector<Draw> draws = Draws();
        ASSERT_EQ(static_cast<int>(draws.size()), c.columns) << c.width << " " << c.zoom;
        for (std::size_t i = 1; i < draws.size(); ++i) {
            // Neighbouring columns are 8 ft apart at 4 GG px per ft, which is 32 × zoom px.
            EXPECT_NEAR(draws[i].x - draws[i - 1].x, 32 * c.zoom, 1e-3);
        }
        EXPECT_EQ(pass.lowestStripColumn, 100);
        EXPECT_EQ(pass.highestStripColumn, 100 + c.columns - 1);
    }
}

// The lap is 21120 columns, or 168960 ft. Past the seam the column index starts again at 0, while
// the screen x keeps stepping by 32.
TEST_F(TerrainStripTest, AcrossTheLapsSeamTheColumnsWrapAndTheScreenXKeepsGrowing) {
    Flat(-8, 0);
    CB.fill({0, 0, 0});
    struct Case {
        float xos;
        int firstColumn;
        float firstX;
        int highest;
    };
    const Case cases[] = {
        // 5 ft short of the seam: the lap's last column comes first.
        {168955, 21119, -12, 21119},
        // Within an eighth of a foot: the first unwrapped column is 21120.
        {168959.9f, 0, (168960 - 168959.9f) * 4, 42},
    };
    for (const Case& c : cases) {
        XOS = c.xos;
        driver.Clear();
        const PassValues pass = Strip();
        const std::vector<Draw> draws = Draws();
        ASSERT_EQ(draws.size(), 43u);
        EXPECT_NEAR(draws[0].x, c.firstX, 1e-2) << c.xos;
        for (std::size_t i = 1; i < draws.size(); ++i)
            EXPECT_NEAR(draws[i].x - draws[i - 1].x, 32, 1e-2);
        EXPECT_EQ(pass.lowestStripColumn, 0) << c.xos;
        EXPECT_EQ(pass.highestStripColumn, c.highest) << c.xos;
    }
}

TEST_F(TerrainStripTest, TheStripLeavesItsOriginColourAlphaAndLastTransform) {
    Screen(1280, 800, 0.5f);
    YT.fill(300);
    struct Case {
        const char* what;
        int lastColumn;
        bool land;
    };
    const Case cases[] = {{"ending on the waves", 6000, false}, {"ending on a hill", 2000, true}};
    for (const Case& c : cases) {
        // The strip covers BRICKS + 2 columns from XOS / 8, so this puts lastColumn at its right
        // end.
        XOS = 8.0f * (c.lastColumn - (BRICKS + 1));
        if (c.land) {
            YT[c.lastColumn] = -100;
            RT[c.lastColumn] = 7;
            CB[c.lastColumn] = {20, 60, 20};
        }
        // These values differ from anything the stage sets, so the checks below show that the
        // stage overwrote each of them.
        SetOrigin(5, 5);
        SetColor(1, 2, 3);
        SetAlpha(0.5f);
        Strip();
        float ox, oy, sx, sy;
        GetOrigin(ox, oy);
        GetScale(sx, sy);
        int r, g, b;
        GetColor(r, g, b);
        EXPECT_EQ(ox, 0) << c.what;
        EXPECT_EQ(oy, YOS) << c.what;
        // A sum of 765 can only come from all three components at 255, that is, white.
        EXPECT_EQ(r + g + b, 3 * 255) << c.what;
        EXPECT_FLOAT_EQ(GetAlpha(), 0.875f) << c.what;
        EXPECT_FLOAT_EQ(sx, GG) << c.what;
        EXPECT_FLOAT_EQ(sy, GG) << c.what;
        // The rotation left behind belongs to the last bar drawn: the land's slope when the strip
        // ends on the hill, or else the last column's wave tilt.
        const double want = c.land ? 7.0 : Tilt(c.lastColumn);
        EXPECT_NEAR(GetRotation(), want, 1e-4) << c.what;
    }
}

}  // namespace

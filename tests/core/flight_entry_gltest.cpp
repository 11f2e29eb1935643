/*
 * Checks, on a real display, what entering flight leaves behind: the work images it paints and
 * grabs back, the under-ground column, and the drawing state it sets. The fixture loads the game
 * once for the whole suite. Each test sets the screen globals through Enter before calling
 * EnterFlight, and graphics are ended after each test. Pixels are read back as RGBA bytes from a
 * frame's rows.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "game_on_display.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/image.h"
#include "render/glodd2d.h"

namespace {

using Rgba = std::array<int, 4>;

// Reads the four bytes at offset 4 * x in row y, so the frame must hold four bytes per pixel and x
// and y must lie inside it; nothing here checks bounds.
Rgba PixelOf(const TImage& image, int frame, int x, int y) {
    const std::uint8_t* p = image.Pixels(frame).Row(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

class FlightEntryOnDisplay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { LoadGameForDisplay(); }

    // The size, depth, START and zoom must all be set before EnterFlight reads them. An ASSERT
    // inside this helper only returns from Enter, so a failed entry lets the calling test go on.
    void Enter(int width, int height) {
        GW = width;
        GH = height;
        Gdepth = 24;
        START = 1;
        // As flight_entry_test shows, a zoom of 1.25 stays 1.25 at widths of 1040 and above and is
        // capped to 1.0 below.
        GG = 1.25f;
        ASSERT_TRUE(EnterFlight());
    }

    void TearDown() override { EndGraphics(); }
};

TEST_F(FlightEntryOnDisplay, PaintsAndGrabsTheWorkImages) {
    Enter(DesktopWidth(), DesktopHeight());

    // White painted at alpha 0.95 over black is stored as 242.
    EXPECT_EQ(PixelOf(*Smoke, 0, 64, 64), (Rgba{242, 242, 242, 255}));
    // Pixel (0, 0) lies outside the smoke disc, so it stays fully transparent.
    EXPECT_EQ(PixelOf(*Smoke, 0, 0, 0)[3], 0);
    EXPECT_EQ(PixelOf(*Hooks, 0, 4, 4), (Rgba{209, 19, 19, 255}));
    EXPECT_EQ(PixelOf(*Hooks, 0, 0, 0)[3], 0);

    constexpr std::array<Rgba, 6> kSurface = {{{228, 228, 228, 255},
                                               {190, 19, 19, 255},
                                               {19, 133, 19, 255},
                                               {76, 76, 19, 255},
                                               {19, 57, 19, 255},
                                               {76, 95, 190, 255}}};
    // For each of the six Surface frames, rows 0 and 11 must be clear and rows 1 to 10 solid in
    // that frame's colour, checked at three columns across the width.
    for (int f = 0; f < 6; ++f) {
        for (int x : {0, 17, 33}) {
            EXPECT_EQ(PixelOf(*Surface, f, x, 0)[3], 0) << f << " " << x;
            EXPECT_EQ(PixelOf(*Surface, f, x, 11)[3], 0) << f << " " << x;
            for (int y = 1; y <= 10; ++y) {
                EXPECT_EQ(PixelOf(*Surface, f, x, y), kSurface[f]) << f << " " << x << " " << y;
            }
        }
    }

    // The needle points left from its hub; right of the hub disc it is clear.
    for (int y = 0; y < 20; ++y) EXPECT_EQ(PixelOf(*Needle, 0, 100, y)[3], 0) << y;
    const Rgba hub = PixelOf(*Needle, 0, 64, 10);
    EXPECT_EQ(hub[3], 255);
    EXPECT_LT(hub[0], 40);
    EXPECT_EQ(PixelOf(*Needle, 0, 20, 10)[3], 255) << "the bar";
    EXPECT_EQ(PixelOf(*Needle, 0, 20, 2)[3], 0) << "above the bar";

    for (int y : {0, 63}) EXPECT_EQ(PixelOf(*Waves, 0, 31, y), (Rgba{242, 242, 242, 255}));
    for (int y : {0, 255}) EXPECT_EQ(PixelOf(*BarrierT, 0, 0, y), (Rgba{242, 242, 242, 255}));
    EXPECT_EQ(PixelOf(*Skid, 0, 0, 0), (Rgba{242, 0, 0, 255}));
    EXPECT_FLOAT_EQ(Skid->handle_x, 158);
    EXPECT_FLOAT_EQ(Skid->handle_y, -7.75f) << "set again for the zoom in force";
    EXPECT_FLOAT_EQ(UnderG->handle_x, 17);
    EXPECT_FLOAT_EQ(UnderG->handle_y, 0);
}

TEST_F(FlightEntryOnDisplay, UnderGroundColumnHangsTheWholeScreen) {
    // Shorter than the column, taller than it (drawn off-screen and shown
    // scaled), then shorter again after the column has grown.
    const int heights[] = {DesktopHeight(), 1600, DesktopHeight()};
    for (int height : heights) {
        SCOPED_TRACE(height);
        Enter(1280, height);
        // The column must reach at least the screen height. After the 1600 pass it has grown, so
        // on the third pass its height can exceed GH.
        ASSERT_GE(UnderG->height, GH);
        // Rows the screen had, and the rows below it that the grab could not read.
        for (int y : {0, GH - 1, UnderG->height - 1}) {
            EXPECT_EQ(PixelOf(*UnderG, 0, 16, y), (Rgba{242, 242, 242, 255})) << y;
        }
        EXPECT_FLOAT_EQ(UnderG->handle_x, 17);
        EXPECT_FLOAT_EQ(UnderG->handle_y, 0);
        // Each height gets fresh graphics, so the previous pass is ended before the next Enter.
        EndGraphics();
    }
}

TEST_F(FlightEntryOnDisplay, SetsTheFlightsDrawingState) {
    Enter(DesktopWidth(), DesktopHeight());
    int r, g, b;
    GetClsColor(r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{175, 185, 245}));
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    // This is the same 0.95 alpha that stores white as 242.
    EXPECT_NEAR(GetAlpha(), 242.0f / 255.0f, 1e-3);
    // The START of 1 set by Enter gives OPTS 1, which fits the (START + 9) / 10 rule that the soak
    // test checks.
    EXPECT_EQ(OPTS, 1);
    EXPECT_GT(BRICKS, 0);
}

}  // namespace

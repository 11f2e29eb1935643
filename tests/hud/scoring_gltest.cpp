#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "game_on_display.h"
#include "game_state.h"
#include "hud/overlays.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/image.h"
#include "render/glodd2d.h"
#include "screenshot.h"
#include "world/world_pass.h"

namespace {

class TickerOnDisplay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { LoadGameForDisplay(); }
    void TearDown() override {
        // The outlines this flight left point into pictures that a later
        // suite's start-up replaces.
        ResetCollisions(0);
        EndGraphics();
    }

    // The drawing part of a flight frame; the shot is read before the flip.
    Pixmap Frames(int frames) {
        Pixmap shot;
        for (int i = 1; i <= frames; ++i) {
            SetViewport(0, 0, GW, GH);
            Cls();
            DrawTop();
            DrawMid();
            TextOver();
            if (i == frames) shot = GrabPixmap(0, 0, GW, GH);
            Flip(1);
        }
        return shot;
    }

    SavedGameState savedState_;
};

// Bright yellow over the sky: what the ticker's glyphs leave.
bool TickerYellow(const Pixmap& shot, int x, int y) {
    const std::uint8_t* p = shot.Row(y) + shot.BytesPerPixel() * x;
    return p[0] > 200 && p[1] > 200 && p[2] < 80;
}

TEST_F(TickerOnDisplay, MessageStandsInYellowAboveTheSeaLine) {
    GW = DesktopWidth();
    GH = DesktopHeight();
    Gdepth = 24;
    START = 1;
    GG = 0.5f;
    ASSERT_TRUE(EnterFlight());
    // Clear of the frame that opens the options menu.
    Count = 1000;
    ScoreMSG = "RUNWAY LANDING +40";

    const Pixmap moving = Frames(60);
    const int movingX = GWH + ScorX + 2;  // drawn before this frame's step
    // On to a stand: (GWH - 0.325 GWH) / 2 frames of scrolling in all, and
    // a few more.
    const Pixmap standing = Frames((GWH - GWH * 13 / 40) / 2 + 4 - 60);
    const int standingX = GWH + ScorX;
    ASSERT_EQ(ScoreTMP, "RUNWAY LANDING +40");
    ASSERT_GT(ContS, 0) << "standing";

    WriteScreenshotPng("ticker_moving.png", moving);
    WriteScreenshotPng("ticker_standing.png", standing);

    // 18 glyphs of 14 x 28 pixels, top left at the ticker's origin plus its
    // offset; nothing yellow anywhere else.
    const int top = GHG - 48;
    for (auto [shot, left] : {std::pair{&moving, movingX}, std::pair{&standing, standingX}}) {
        int inside = 0, outside = 0;
        for (int y = 0; y < GH; ++y) {
            for (int x = 0; x < GW; ++x) {
                if (!TickerYellow(*shot, x, y)) continue;
                const bool inBox = x >= left && x < left + 18 * 14 && y >= top && y < top + 28;
                (inBox ? inside : outside) += 1;
            }
        }
        EXPECT_GT(inside, 18 * 20) << left;
        EXPECT_EQ(outside, 0) << left;
    }
    EXPECT_EQ(SCORE, 0) << "not counted while it stands";
}

}  // namespace

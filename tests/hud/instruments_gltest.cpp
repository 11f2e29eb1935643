#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "flight/dynamics.h"
#include "game_state.h"
#include "hud/overlays.h"
#include "hud/position_display.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "screenshot.h"
#include "world/world_pass.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const Pixmap& shot, float x, float y) {
    const std::uint8_t* p = shot.Row(static_cast<int>(y)) + 3 * static_cast<int>(x);
    return {p[0], p[1], p[2]};
}

// A point `radius` px along a needle that is turned `degrees` clockwise from
// 9 o'clock about `pivot`.
Rgb AlongNeedle(const Pixmap& shot, float px, float py, float degrees, float radius) {
    const double rad = degrees * M_PI / 180;
    return At(shot, px - radius * std::cos(rad), py - radius * std::sin(rad));
}

class StripOnDisplay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        suiteState_.emplace();
        StartUp();
    }
    static void TearDownTestSuite() { suiteState_.reset(); }
    void TearDown() override {
        // The outlines this flight left point into pictures that a later
        // suite's start-up replaces.
        ResetCollisions(0);
        EndGraphics();
    }

    // A flight of `frames` frames of sortie `start`, as the frame loop runs
    // them, then a grab of the screen.
    Pixmap Fly(int width, int height, int start, int frames) {
        GW = width;
        GH = height;
        Gdepth = 24;
        START = static_cast<Byte>(start);
        GG = 0.5f;
        // Well past the frame that opens the options menu.
        Count = 1000;
        PAUSE = MENUS = CNTRL = 0;
        EXPECT_TRUE(EnterFlight());
        for (int f = 0; f < frames; ++f) {
            SetViewport(0, 0, GW, GH);
            if (PAUSE == 0) Dynamics();
            Cls();
            DrawTop();
            DrawMid();
            TextOver();
            if (f + 1 < frames) Flip(0);
        }
        return GrabPixmap(0, 0, GW, GH);
    }

    // The state before the suite's start-up, and the state each test found.
    static inline std::optional<SavedGameState> suiteState_;
    SavedGameState savedState_;
};

TEST_F(StripOnDisplay, NeedlesAndThePlayersDotFollowTheAircraft) {
    struct Case {
        int width, height, start, frames;
        const char* file;
    };
    // The runway approach with three other aircraft; the balloon hunt over
    // the carrier's sea.
    const Case cases[] = {{1280, 1024, 12, 150, "strip_1280.png"},
                          {1920, 1080, 25, 90, "strip_1920.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Pixmap shot = Fly(c.width, c.height, c.start, c.frames);
        WriteScreenshotPng(c.file, shot);
        const float mid = c.width / 2.0f, bottom = static_cast<float>(c.height);

        // Each needle shows its colour a little way out from its pivot.
        const Rgb elevator = AlongNeedle(shot, mid - 424, bottom - 86.5f, -2 * REC[0], 30);
        EXPECT_GT(elevator.r, 2 * elevator.b) << "red elevator needle";
        const Rgb altimeter =
            AlongNeedle(shot, mid - 266.5f, bottom - 86.5f, 90 - 0.36f * YY[0], 40);
        EXPECT_GT(altimeter.b, 2 * altimeter.r) << "blue altimeter needle";
        const Rgb airspeed =
            AlongNeedle(shot, mid + 268.5f, bottom - 86.5f, 90 + 0.53324f * XAd[0], 40);
        EXPECT_GT(airspeed.g, 2 * airspeed.r) << "green airspeed needle";
        const Rgb throttle = AlongNeedle(shot, mid + 425, bottom - 86.5f, 1.8f * THROT[0], 40);
        EXPECT_LT(throttle.r + throttle.g + throttle.b, 150) << "dark throttle needle";

        // The player's dot, in the middle of its 5 x 5 pixels.
        const float offset = static_cast<float>(DisplayOffset(XX[0]));
        const float dotX = mid + offset * GD_K - 0.5f;
        const float dotY = bottom - 19 + GD_K * (YY[0] - 62 * OCEAN) - 0.5f;
        const Rgb dot = At(shot, dotX, dotY);
        EXPECT_GT(dot.b, 150) << dotX << " " << dotY;
        EXPECT_LT(dot.r, 60);

        // The side fills' hatching beside the panel on the wider screen; the
        // bare strip would be near-black.
        if (c.width > 1024) {
            const Rgb side = At(shot, mid + 700, bottom - 100);
            EXPECT_GT(side.r + side.g + side.b, 120);
        }
    }
}

}  // namespace

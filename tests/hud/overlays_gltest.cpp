// The overlays and effects on a real display, as the player sees them, with
// screenshots for a reviewer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "game_state.h"
#include "hud/effects.h"
#include "hud/overlays.h"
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

class OverlaysOnDisplay : public ::testing::Test {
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
        PAUSE = MENUS = CNTRL = CRASH = BOOMB = SPLASH = 0;
    }

    void Enter(int width, int height, int start, float zoom = 0.5f) {
        GW = width;
        GH = height;
        Gdepth = 24;
        START = static_cast<Byte>(start);
        GG = zoom;
        Count = 1000;  // well past the frame that opens the menu by itself
        PAUSE = MENUS = CNTRL = 0;
        ASSERT_TRUE(EnterFlight());
    }

    // Paused frames of the frame loop, `effects` called where the world pass
    // calls its effects; the last one grabbed.
    Pixmap Frames(int frames, const std::function<void()>& effects = {}) {
        for (int f = 0; f < frames; ++f) {
            SetViewport(0, 0, GW, GH);
            ResetCollisions(0);
            Cls();
            DrawTop();
            if (effects) {
                // Inside the world view, as in the world pass.
                SetViewport(0, 0, GW, GH - 168);
                SetRotation(0);
                effects();
            }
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

TEST_F(OverlaysOnDisplay, OptionsMenuOnAMissionShowsItsBriefing) {
    Enter(1280, 1024, 22);
    MENUS = PAUSE = 1;
    const Pixmap shot = Frames(2);
    WriteScreenshotPng("options_menu_22.png", shot);
    const float cx = 640, cy = 0.5f * (1024 - 186);
    // The highlighted cell (missions column, row 2) against an unlit one.
    const Rgb lit = At(shot, cx + 132 + 4, cy - 136 + 28 + 4);
    const Rgb unlit = At(shot, cx + 132 + 4, cy - 136 + 2 * 28 + 4);
    EXPECT_GT(lit.r, unlit.r + 60);
    EXPECT_NEAR(lit.g, unlit.g, 4);
    // The briefing beside the menu, on its dark red-brown ground.
    const Rgb briefing = At(shot, cx + 512 - 100, cy + 190);
    EXPECT_GT(briefing.r, briefing.b + 30);
    EXPECT_LT(briefing.r, 150);
}

TEST_F(OverlaysOnDisplay, KeyListPulsesItsQuitLine) {
    for (int height : {720, 1080}) {
        SCOPED_TRACE(height);
        Enter(height == 720 ? 1280 : 1920, height, 12);
        CNTRL = 1;
        Count = 1199;  // the next frame's count is a multiple of 120: full strength
        const Pixmap shot = Frames(1);
        WriteScreenshotPng(height == 720 ? "key_list_720.png" : "key_list_1080.png", shot);
        const float s = height > 760 ? 1 : 0.8f;
        const float cx = GW / 2.0f, cy = 0.5f * (height - 186);
        // Inside the quit line's box, left of its letters, against the grey
        // panel above it.
        const Rgb box = At(shot, cx + 42 * s, cy + 223 * s);
        const Rgb panel = At(shot, cx + 42 * s, cy + 190 * s);
        EXPECT_GT(box.r, panel.r + 60);
        EXPECT_NEAR(box.g, panel.g, 4);
    }
}

TEST_F(OverlaysOnDisplay, ACrashBesideASinkingShipSmokes) {
    Enter(1280, 1024, 21);
    // Down on the sea near the first battleship, which a torpedo has hit.
    XX[0] = 62000;
    OCEAN = 1;
    YY[0] = 0;
    XXd[0] = 30;
    YYd[0] = 20;
    dT = 1.0f / 60;
    CRASH = 1;
    PAUSE = 1;
    const float shipX = 900;
    const Pixmap shot = Frames(90, [&] {
        DrawSmoke(0);
        Explosion(static_cast<int>(shipX));
    });
    WriteScreenshotPng("crash_smoke.png", shot);
    EXPECT_EQ(CRASH, 2);
    EXPECT_NEAR(XXd[0], 0, 0.5f) << "the wreck has stopped";
    EXPECT_NEAR(YYd[0], 0, 0.5f);
    // The crash banner's red letters, left of the strip's middle.
    bool banner = false;
    for (int x = GWH - 134; x < GWH - 54 && !banner; ++x) {
        for (int y = GH - 118; y < GH - 90 && !banner; ++y) {
            const Rgb p = At(shot, x, y);
            banner = p.r > 200 && p.g < 80 && p.b < 80;
        }
    }
    EXPECT_TRUE(banner);
    // Dark smoke over the sky above the ship's water line, and at the wreck.
    const Rgb column = At(shot, shipX, YOS - 200);
    EXPECT_LT(column.r + column.g + column.b, 175 + 185 + 245 - 150);
    const Rgb wreck = At(shot, XO[0], YO[0]);
    EXPECT_LT(wreck.r + wreck.g + wreck.b, 175 + 185 + 245 - 150);
}

TEST_F(OverlaysOnDisplay, SprayFliesUpBehindAPlaneOnTheSea) {
    Enter(1280, 1024, 17, 1.0f);
    XX[0] = 80000;
    OCEAN = 1;
    YY[0] = 0;
    XXd[0] = 90;
    XAd[0] = 90;
    dT = 1.0f / 60;
    PAUSE = 1;
    SCRON = 0;
    const Pixmap shot = Frames(60, [] {
        // The contact response keeps the countdown armed while the body is
        // in the sea; the strip leaves the scale at the zoom.
        SPLASH = 63;
        SetScale(GG, GG);
        DrawSplash();
    });
    WriteScreenshotPng("spray_sea.png", shot);
    // Spray coloured pixels (whiter than the sky) behind and above the ring
    // origin, none well ahead of the plane.
    int behind = 0, ahead = 0;
    const float ox = XO[0] + GG_40, oy = YO[0] + GG_16;
    for (int y = static_cast<int>(oy) - 120; y < oy + 10; ++y) {
        for (int x = static_cast<int>(ox) - 300; x < ox + 200; ++x) {
            const Rgb p = At(shot, x, y);
            if (p.r < 190 || p.g < 205) continue;
            if (x < ox - 20) ++behind;
            if (x > ox + 60) ++ahead;
        }
    }
    EXPECT_GT(behind, 200);
    EXPECT_LT(ahead, behind / 10);
}

}  // namespace

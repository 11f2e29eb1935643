// A dogfight on a real display: sortie 12's approach with the escort closed
// in, the player firing at the aircraft ahead while one behind fires back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/images.h"
#include "core/flight.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/clouds.h"
#include "flight/dynamics.h"
#include "flight/flight_harness.h"
#include "flight/sortie.h"
#include "flight/terrain.h"
#include "game_state.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_fixture.h"
#include "platform/random.h"
#include "player_sprite.h"
#include "recorded_pass.h"
#include "screenshot.h"
#include "world/world_pass.h"

namespace {

constexpr int kW = 1280, kH = 1024;

class Dogfight : public ::testing::Test {
  protected:
    Dogfight() : window_(kW, kH) {}
    static void SetUpTestSuite() {
        recorded_pass::LoadCatalogueOnce();
        BuildTables();
    }

    // Flight entry's set-up of sortie 12 on the test window.
    void EnterSortie12(float zoom) {
        SetGraphicsDriver(GLDrawingDriver());
        SyncGraphics();
        GW = kW;
        GH = kH;
        GG = zoom;
        DeriveScreenGeometry();
        SetBlend(ALPHABLEND);
        SetAlpha(0.95f);
        PaintWorkImages();
        PE0 = PB0 = PW0 = PT0 = 100;
        WINGS = 1;
        COLB = {40, 90, 200};
        player_sprite::PaintNavPlane();
        WINDS = 0;
        XWd = YWd = 0;
        PAUSE = 0;
        Count = 0;
        Cont6 = Cont9 = 0;
        SeedRnd(12);
        Variables();
        START = 12;
        OPTS = 2;
        GainAdjust();
        CloudParams();
        TerrainMap();
        AtollPatch(OPTS);
        Starting();
        SetClsColor(175, 185, 245);
    }

    // One frame of the loop without the controls and overlays: the trigger
    // held, the flight step, the world pass, then the phase counters and the
    // rotation 0 that the overlay pass leaves for the next frame's clouds.
    void Frame() {
        clock_.Advance(16);
        SetViewport(0, 0, GW, GH);
        ResetCollisions(0);
        FIRE[0] = Cont6 == 4 ? 1 : 0;
        if (PAUSE == 0) Dynamics();
        Cls();
        DrawTop();
        ++Count;
        Cont6 = Cont6 >= 6 ? 0 : static_cast<Byte>(Cont6 + 1);
        Cont9 = Cont9 >= 9 ? 0 : static_cast<Byte>(Cont9 + 1);
        SetRotation(0);
    }

    void TearDown() override {
        // The outlines a test left point into pictures that a later
        // suite's start-up replaces.
        ResetCollisions(0);
    }

    SavedGameState savedState_;
    GLWindow window_;
    flight_test::ClockScript clock_;
};

TEST_F(Dogfight, ScreenshotOfTracerBetweenThePlayerAndTheEscort) {
    EnterSortie12(0.75f);
    ASSERT_GE(PLANS, 2);
    // The escort closed in: aircraft 1 just ahead on the player's line of
    // fire at the player's speed, aircraft 2 looping back from ahead and
    // below with the player on its nose.
    for (int i = 1; i <= PLANS; ++i) {
        XXd[i] = XXd[0];
        YYd[i] = YYd[0];
        RR[i] = RR[0];
        RRd[i] = 0;
    }
    RRd[0] = 0;
    XX[1] = XX[0] + 200;
    YY[1] = YY[0] + 200 * std::tan(RR[0] * 3.14159265f / 180);
    XX[2] = XX[0] + 420;
    YY[2] = YY[0] + 70;
    XXd[2] = -120;
    YYd[2] = -10;
    RR[2] = static_cast<float>(std::atan2(-70.0, -420.0) * 180 / 3.14159265358979323846);
    if (PLANS == 3) XX[3] = XX[0] - 9000;
    // The shot: the frame after the escort's hit, its tracer and the
    // player's both on their way.
    int frames = 0;
    for (const Byte hitsBefore = HITS[0]; HITS[0] == hitsBefore && frames < 70; ++frames) Frame();
    Frame();
    const Pixmap shot = GrabPixmap(0, 0, kW, kH - 168);
    WriteScreenshotPng("dogfight.png", shot);

    EXPECT_GT(HITS[1], 0) << "the player's fire told";
    EXPECT_GT(HITS[0], 0) << "and so did the escort's";
}

}  // namespace

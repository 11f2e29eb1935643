// The backdrop, sights, balloons, ships and bomb as a player sees them: a
// flight entered on the real display, a scene set up, one world pass drawn
// and the screen saved as a PNG in the test's working directory
// (build/tests) to be looked at, with a few pixels checked.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/flight_harness.h"
#include "flight/sortie.h"
#include "flight/terrain.h"
#include "game_state.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/gl_fixture.h"
#include "platform/random.h"
#include "screenshot.h"
#include "world/world_pass.h"

namespace {

class SceneryOnScreen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        suiteState_.emplace();
        // Flight entry seeds the cloud field from the clock: a scripted one
        // gives every run the same sky, whatever ran before.
        const flight_test::ClockScript clock;
        StartUp();
        GW = 1920;
        GH = 1080;
        Gdepth = 24;
        GG = 0.5f;
        START = 1;
        ASSERT_TRUE(EnterFlight());
    }
    void TearDown() override {
        // The outlines a scene left point into pictures that a later
        // suite's start-up replaces.
        ResetCollisions(0);
    }
    static void TearDownTestSuite() {
        EndGraphics();
        suiteState_.reset();
    }

    // A sortie started with the player at (x, altitude) in level flight, the
    // camera placed as it would be with the world unshifted.
    static void Scene(int sortie, float zoom, float x, float altitude) {
        START = static_cast<Byte>(sortie);
        OPTS = static_cast<Byte>((sortie + 9) / 10);
        GG = zoom;
        GainAdjust();
        AtollPatch(OPTS);
        SeedRnd(sortie);
        Starting();
        PAUSE = 1;  // the scene holds still
        XX[0] = x;
        YY[0] = -altitude;
        RR[0] = 0;
        XAd[0] = 150;
        OCEAN = x > 42240 && x < 126720 ? 1 : 0;
        XO[0] = static_cast<float>(GWH);
        YG = 0;
        YOG = 0;
        YOS = static_cast<float>(GHG);
        YO[0] = YOS + YY[0] * GG_4;
        XOS = XX[0] - XO[0] / GG_4;
    }

    // One world pass over the sky colour, saved under `name`.
    static Pixmap Shot(const std::string& name) {
        SetViewport(0, 0, GW, GH);
        SetRotation(0);  // as the overlay pass leaves every frame
        Cls();
        DrawTop();
        Pixmap shot = GrabPixmap(0, 0, GW, GH);
        WriteScreenshotPng("scenery_" + name + ".png", shot);
        Flip(1);
        return shot;
    }

    // The state before the suite's start-up and flight entry, and the state
    // each test found them in.
    static inline std::optional<SavedGameState> suiteState_;
    SavedGameState savedState_;
};

bool IsSky(const std::array<int, 3>& px) {
    return std::abs(px[0] - 175) < 4 && std::abs(px[1] - 185) < 4 && std::abs(px[2] - 245) < 4;
}

TEST_F(SceneryOnScreen, SkylineOverTheLandWithTheApproachLineAndTheGunSight) {
    Scene(11, 0.5f, 168300, 300);
    PLANS = 2;
    // Two other aircraft ahead, one a little above the nose line.
    DRR[1] = 180 - 4;
    DDD[1] = 400;
    DRR[2] = -175;
    DDD[2] = 700;
    const Pixmap shot = Shot("skyline");
    // The hills' foot reaches down to the strip; their ridge stays below the sky's top.
    EXPECT_FALSE(IsSky(PixelAt(shot, 960, GH - 180)));
    EXPECT_TRUE(IsSky(PixelAt(shot, 960, 40)));
}

TEST_F(SceneryOnScreen, VolcanoesOnTheSeaHorizonWithTheIslandApproachLine) {
    Scene(1, 0.25f, 79000 + 960, 400);
    const Pixmap shot = Shot("volcanoes");
    // Group 3, faint and bluish grey, stands from x 100 to 948.
    const auto px = PixelAt(shot, 520, GH - 200);
    EXPECT_FALSE(IsSky(px));
    EXPECT_LT(px[0], 175);
}

TEST_F(SceneryOnScreen, BalloonsDriftingInOverTheRunway) {
    Scene(24, 0.5f, 1500, 250);
    const float dx[] = {120, 320, 700, -200, 1500, 4000, 9000, 12000};
    const float dy[] = {-20, -110, 60, -150, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k) {
        XBL[k] = XX[0] + dx[k];
        YBL[k] = YY[0] + dy[k];
    }
    const Pixmap shot = Shot("balloons");
    // The nearest balloon, light grey over the sky.
    const auto px = PixelAt(shot, GWH + 240, static_cast<int>(YO[0]) - 40);
    EXPECT_FALSE(IsSky(px));
    EXPECT_NEAR(px[0], px[1], 12);
}

TEST_F(SceneryOnScreen, TheCarrierWithTheAircraftOnTheCatapult) {
    START = 15;
    OPTS = 2;
    GG = 0.5f;
    GainAdjust();
    AtollPatch(OPTS);
    SeedRnd(15);
    Starting();
    PAUSE = 1;
    OCEAN = 1;  // as the first flight step finds it
    ASSERT_EQ(CATPUL, 1);
    for (int pass = 0; pass < 30; ++pass) {
        SetRotation(0);
        DrawTop();
    }
    const Pixmap shot = Shot("carrier");
    // The carrier's hull on the sea line below the aircraft.
    EXPECT_FALSE(IsSky(PixelAt(shot, static_cast<int>(XO[0]), static_cast<int>(YOS) + 10)));
}

TEST_F(SceneryOnScreen, ABattleshipFiringFlak) {
    Scene(21, 0.5f, 63100, 150);
    Cont9 = 0;
    TT = 3;
    SeedRnd(3);
    const Pixmap shot = Shot("flak");
    // The ship stands at x 63360, 520 px right of the aircraft.
    const int shipX = static_cast<int>((63360 - XOS) * GG_4);
    EXPECT_FALSE(IsSky(PixelAt(shot, shipX, static_cast<int>(YOS) - 60)));
}

TEST_F(SceneryOnScreen, ABattleshipSinking) {
    Scene(21, 0.5f, 63100, 150);
    Cont9 = 1;
    BOMBS = 1;
    BOOMB = 1;
    ContB = 180;
    XBM = 1600;
    YBM = static_cast<float>(GHG) + 40;
    const Pixmap shot = Shot("sinking");
    const int shipX = static_cast<int>((63360 - XOS) * GG_4);
    EXPECT_FALSE(IsSky(PixelAt(shot, shipX + 60, static_cast<int>(YOS) - 40)));
}

}  // namespace

// The terrain strip on a real display, through whole flight frames: over the
// runway, the hills, the open sea and the carrier, at the closest and the
// widest zoom. Screenshots are saved for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/dynamics.h"
#include "flight/flight_harness.h"
#include "flight/sortie.h"
#include "flight/terrain.h"
#include "flight_on_display.h"
#include "hud/overlays.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "player_sprite.h"
#include "render/glodd2d.h"
#include "screenshot.h"
#include "world/world_pass.h"

namespace {

class GroundOnDisplay : public FlightOnDisplay {};

struct Scene {
    const char* name;
    Byte sortie;
    float zoom;
    // Where the player flies, or 0 to keep the sortie's standing start.
    float x, height;
};

bool IsSky(const std::uint8_t* p) {
    return p[0] == 175 && p[1] == 185 && p[2] == 245;
}

TEST_F(GroundOnDisplay, TheGroundFillsTheViewBelowItsSurfaceEverywhere) {
    const Scene scenes[] = {
        {"runway", 1, 1.25f, 0, 0},       {"runway", 1, 0.1875f, 0, 0},
        {"hills", 1, 1.25f, 14000, 30},   {"hills", 1, 0.1875f, 14000, 150},
        {"shore", 1, 1.25f, 41800, 20},   {"shore", 1, 0.1875f, 40500, 60},
        {"sea", 7, 1.25f, 60000, 20},     {"sea", 7, 0.1875f, 60000, 60},
        {"carrier", 13, 1.25f, 0, 0},     {"carrier", 13, 0.1875f, 0, 0},
        {"beach_start", 16, 1.25f, 0, 0}, {"beach_start", 16, 0.1875f, 0, 0},
    };
    for (const Scene& s : scenes) {
        const std::string name = std::string("ground_") + s.name + "_" +
                                 std::to_string(static_cast<int>(s.zoom * 10000));
        SCOPED_TRACE(name);
        flight_test::ClockScript clock;
        GW = DesktopWidth();
        GH = DesktopHeight();
        Gdepth = 24;
        START = s.sortie;
        GG = s.zoom;
        WINDS = 0;
        XWd = YWd = 0;
        ASSERT_TRUE(EnterFlight());
        // The player's sprite, as the title window would have grabbed it.
        PE0 = PB0 = PW0 = PT0 = 100;
        WINGS = 1;
        COLB = {200, 60, 40};
        // On black, which the grab masks out, as on the title window's canvas.
        SetClsColor(0, 0, 0);
        player_sprite::PaintNavPlane();
        SetClsColor(175, 185, 245);
        GainAdjust();  // the tail's place follows the sprite's tail
        SetOrigin(0, 0);
        SetColor(255, 255, 255);
        if (s.x != 0) {
            XX[0] = s.x;
            const float ground = 0.25f * std::min(0.0f, YT[TerrainColumn(s.x)]);
            YY[0] = ground - s.height;
            XXd[0] = 220;
            YYd[0] = 0;
            RR[0] = 0;
            THROT[0] = 70;
            GEARS = 0;
            STOPT = BRAKE = 0;
        }
        // Past frame 33, at which the overlays would open the options menu.
        Count = 34;
        Pixmap shot;
        for (int frame = 0; frame < 40; ++frame) shot = Frame(clock);
        WriteScreenshotPng(name + ".png", shot);
        EXPECT_EQ(CRASH, 0);

        // The world view's bottom row: ground, underground or sea in every
        // column, never the sky.
        const int bottom = GH - 169;
        int sky = 0;
        for (int x = 0; x < GW; ++x) sky += IsSky(shot.Row(bottom) + 3 * x) ? 1 : 0;
        EXPECT_EQ(sky, 0);
    }
}

}  // namespace

// The world pass on a real display: the far clouds drift across the sky.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "flight/dynamics.h"
#include "flight/flight_harness.h"
#include "flight_on_display.h"
#include "hud/overlays.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "render/glodd2d.h"
#include "screenshot.h"
#include "world/world_pass.h"

namespace {

class WorldPassOnDisplay : public FlightOnDisplay {};

// Rows above the instrument strip: the world view.
int WorldRows() {
    return GH - 168;
}

bool IsSky(const std::uint8_t* p) {
    return p[0] == 175 && p[1] == 185 && p[2] == 245;
}

TEST_F(WorldPassOnDisplay, InSortieOneAfterTheClimbOutTheCloudsDriftPastWithinASecond) {
    flight_test::ClockScript clock;
    GW = DesktopWidth();
    GH = DesktopHeight();
    Gdepth = 24;
    START = 1;
    GG = 0.25f;
    WINDS = 0;
    XWd = YWd = 0;
    ASSERT_TRUE(EnterFlight());
    // Near the runway the far clouds fade out; a little later in the sortie
    // the aircraft cruises at 3000 ft, where they are full.
    XX[0] = 12000;
    YY[0] = -3000;
    XXd[0] = 200;
    RR[0] = 0;
    THROT[0] = 80;
    STOPT = BRAKE = 0;
    // Past frame 33, at which the overlays would open the options menu.
    Count = 34;

    const Pixmap first = Frame(clock);
    Pixmap later;
    for (int frame = 0; frame < 60; ++frame) later = Frame(clock);
    WriteScreenshotPng("sortie1_clouds_first.png", first);
    WriteScreenshotPng("sortie1_clouds_second_later.png", later);

    int cloudy = 0;
    int moved = 0;
    for (int y = 0; y < WorldRows(); ++y) {
        for (int x = 0; x < GW; ++x) {
            const std::uint8_t* a = first.Row(y) + 3 * x;
            const std::uint8_t* b = later.Row(y) + 3 * x;
            if (!IsSky(a)) ++cloudy;
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6) ++moved;
        }
    }
    const int pixels = GW * WorldRows();
    EXPECT_GT(cloudy, pixels / 20) << "clouds over the sky";
    EXPECT_GT(moved, pixels / 200) << "and they moved";
}

}  // namespace

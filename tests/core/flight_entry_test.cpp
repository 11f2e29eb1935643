/*
 * Checks DeriveScreenGeometry against a table of screen sizes and zooms, covering the halves,
 * quarter, doubles and GHG it derives from GW and GH, and the cap it puts on GG.
 */
#include <gtest/gtest.h>

#include "core/flight.h"
#include "core/state.h"

namespace {

TEST(FlightEntry, ScreenGeometryAndZoomCap) {
    struct Case {
        int gw, gh;
        float gg, wantGG;
        int gwh, gwq, ghh, gw2, gw4, ghg;
    };
    // Worked rows: at width 1039, 1.25 is capped to 1.0, but at 1040 it is kept, and 0.5 and 0.75
    // are never raised. Halves and quarters truncate (1039 gives 519 and 259). GHG is GH minus 186
    // in every row (790 gives 604, 1080 gives 894).
    constexpr Case kCases[] = {
        {1050, 790, 0.5f, 0.5f, 525, 262, 395, 2100, 4200, 604},
        {1039, 768, 1.25f, 1.0f, 519, 259, 384, 2078, 4156, 582},
        {1040, 768, 1.25f, 1.25f, 520, 260, 384, 2080, 4160, 582},
        {1024, 768, 0.75f, 0.75f, 512, 256, 384, 2048, 4096, 582},
        {1920, 1080, 1.25f, 1.25f, 960, 480, 540, 3840, 7680, 894},
    };
    for (const Case& c : kCases) {
        GW = c.gw;
        GH = c.gh;
        GG = c.gg;
        DeriveScreenGeometry();
        EXPECT_FLOAT_EQ(GG, c.wantGG) << c.gw;
        EXPECT_EQ(GWH, c.gwh) << c.gw;
        EXPECT_EQ(GWQ, c.gwq) << c.gw;
        EXPECT_EQ(GHH, c.ghh) << c.gw;
        EXPECT_EQ(GW_2, c.gw2) << c.gw;
        EXPECT_EQ(GW_4, c.gw4) << c.gw;
        EXPECT_EQ(GHG, c.ghg) << c.gw;
    }
}

}  // namespace

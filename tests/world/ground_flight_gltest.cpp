// Whole flight frames over the ground with the pictures painted on a display
// as flight entry and the title window paint them: the player's own sprite
// and belly outline, the wheels and the hook, against the strip. The frames
// themselves are drawn without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/flight.h"
#include "game_state.h"
#include "ground_flights.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_fixture.h"
#include "player_sprite.h"

namespace {

using ground_flights::kRunwayEnd;

class GroundFlightWithPictures : public ground_flights::GroundFlight {
  protected:
    static void SetUpTestSuite() {
        GroundFlight::SetUpTestSuite();
        suiteState_.emplace();
        GLWindow window(kScreenWidth, kScreenHeight);
        SetGraphicsDriver(GLDrawingDriver());
        SyncGraphics();
        GW = kScreenWidth;
        GH = kScreenHeight;
        PE0 = PB0 = PW0 = PT0 = 100;
        WINGS = 1;
        COLB = {200, 60, 40};
        SetBlend(ALPHABLEND);
        SetAlpha(0.95f);
        SetColor(255, 255, 255);
        PaintWorkImages();
        SetAlpha(1);
        player_sprite::PaintNavPlane();
        SetGraphicsDriver(nullptr);
    }
    static void TearDownTestSuite() { suiteState_.reset(); }

    // The state before the suite set up its screen and design.
    static inline std::optional<SavedGameState> suiteState_;
};

TEST_F(GroundFlightWithPictures, EveryStandingStartSettlesOnItsWheelsWithoutACrash) {
    for (const float zoom : {1.25f, 0.5f, 0.1875f}) {
        for (const int code : ground_flights::kStandingStarts) {
            SCOPED_TRACE("sortie " + std::to_string(code) + " zoom " + std::to_string(zoom));
            Enter(code, zoom);
            int pressed = 0;
            StandStill(pressed);
            EXPECT_FALSE(outcome.crashed);
            EXPECT_FALSE(outcome.bumped) << ScoreMSG;
            EXPECT_GT(pressed, 10);
        }
    }
}

TEST_F(GroundFlightWithPictures, SortieOneTakesOffAndTheApproachLands) {
    Enter(1);
    EXPECT_GT(TakeOff(), 100);
    EXPECT_FALSE(outcome.crashed);
    EXPECT_GT(YHT[0], 50);

    Enter(2);
    const int touchdown = Land();
    EXPECT_FALSE(outcome.crashed);
    EXPECT_FALSE(outcome.bumped) << ScoreMSG;
    EXPECT_GE(touchdown, 0);
    EXPECT_LE(touchdown, kRunwayEnd);
    EXPECT_LT(std::fabs(XXd[0]), 1);
}

}  // namespace

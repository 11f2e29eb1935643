#pragma once

// A fixture for flights on a real display: the game's pictures, sounds and
// tables loaded once, the display closed after each test, and one turn of
// the frame loop without input, grabbed before the flip.

#include <gtest/gtest.h>

#include "core/flight.h"
#include "core/state.h"
#include "flight/dynamics.h"
#include "flight/flight_harness.h"
#include "game_on_display.h"
#include "game_state.h"
#include "hud/overlays.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "world/world_pass.h"

class FlightOnDisplay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { LoadGameForDisplay(); }
    void TearDown() override {
        // The outlines this flight left point into pictures that a later
        // suite's start-up replaces.
        ResetCollisions(0);
        EndGraphics();
    }

    static Pixmap Frame(flight_test::ClockScript& clock) {
        clock.Advance(16);
        SetViewport(0, 0, GW, GH);
        ResetCollisions(0);
        if (PAUSE == 0) Dynamics();
        Cls();
        DrawTop();
        DrawMid();
        TextOver();
        Pixmap shot = GrabPixmap(0, 0, GW, GH);
        Flip(1);
        return shot;
    }

    SavedGameState savedState_;
};

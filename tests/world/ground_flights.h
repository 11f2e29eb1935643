#pragma once

// Whole flight frames over the ground: the flight step, then the world pass
// with the aircraft stages' own outlines (wheels, hook, belly and body)
// against the terrain strip. A scripted pilot flies the elevator as the mouse
// would. The pictures the outlines come from are the test program's to
// provide: painted by hand, or painted on a display as flight entry does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flight/sortie.h"
#include "flight/terrain.h"
#include "world/world_fixture.h"

namespace ground_flights {

// The runway: columns 0 to 329.
constexpr int kRunwayEnd = 329;

struct Outcome {
    bool crashed = false;
    // The scoring step posted a bump or a broken gear.
    bool bumped = false;
};

class GroundFlight : public world_test::WorldPassTest {
  protected:
    // The sortie over the lowest land peaks, the game's own start values.
    void Enter(int code, float zoom = 0.5f) {
        EnterSortie(code, zoom);
        SLOPEL = SLOPER = 1;
        TerrainMap();
        AtollPatch(OPTS);
        Starting();
        outcome = {};
    }

    void Fly() {
        Frame();
        outcome.crashed = outcome.crashed || CRASH != 0;
        outcome.bumped = outcome.bumped || ScoreMSG.find("BUMP") != std::string::npos ||
                         ScoreMSG.find("GEAR GONE") != std::string::npos;
    }

    // Holds a pitch (degrees, positive nose down) with the elevator command:
    // nose up is a negative command.
    static void HoldPitch(float target) {
        REC[0] = std::clamp(-3.0f * (RR[0] - target) - RRd[0], -40.0f, 40.0f);
    }

    // 300 frames at rest; counts the last 100's frames in which the main
    // wheel pressed on the ground, and gives how far the aircraft moved up
    // or down.
    float StandStill(int& pressed) {
        const float start = YY[0];
        pressed = 0;
        for (int f = 0; f < 300; ++f) {
            Fly();
            if (f >= 200 && YAd < 0) ++pressed;
        }
        return YY[0] - start;
    }

    // Full throttle, level until flying speed, then 8 degrees nose up, for
    // 2000 frames or until a crash. Counts the frames rolling on the runway.
    int TakeOff() {
        THROT[0] = 100;
        int rolling = 0;
        for (int f = 0; f < 2000 && !outcome.crashed; ++f) {
            HoldPitch(XXd[0] > 150 ? -8.0f : 0.0f);
            Fly();
            if (YAd < 0 && JL <= kRunwayEnd) ++rolling;
        }
        return rolling;
    }

    // From sortie 2's approach: a 2 degree glide at 210 ft/s, the flare at
    // 15 ft, then the brake. Gives the column of the first wheel contact.
    int Land() {
        int touchdown = -1;
        for (int f = 0; f < 4000 && !outcome.crashed; ++f) {
            float pitch = -5;
            if (YHT[0] > 15 && XX[0] > LapLength / 2) {
                const float toGo = LapLength + 400 - XX[0];
                const float sink =
                    std::clamp(XXd[0] * 0.036f + 0.1f * (YHT[0] - toGo * 0.036f), 0.0f, 25.0f);
                pitch = std::clamp(2 + 0.4f * (sink - YYd[0]), -8.0f, 10.0f);
                THROT[0] = std::clamp(60 + 3 * (210 - XXd[0]), 0.0f, 100.0f);
            } else {
                THROT[0] = 0;
                BRAKE = YHT[0] < 3 ? 1 : 0;
            }
            HoldPitch(pitch);
            Fly();
            if (touchdown < 0 && YAd < 0) touchdown = JL;
        }
        return touchdown;
    }

    Outcome outcome;
};

// The runway, atoll, carrier deck, catapult and beach standing starts; some
// set-ups put the aircraft a foot or a few below the surface.
constexpr int kStandingStarts[] = {1, 6, 11, 13, 15, 16, 22, 25};

}  // namespace ground_flights

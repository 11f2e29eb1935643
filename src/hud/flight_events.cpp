// The flight events of the scoring step. Each check writes its message over
// whatever an earlier check of the same frame wrote, so the last one to fire
// is the one announced; the other effects of an overwritten check remain.

#include <cmath>

#include "core/state.h"
#include "hud/scoring_stages.h"

namespace {

// Ground speed a take-off needs, and the height that ends it: 75 ft over
// land, twice that over the sea.
constexpr float kTakeOffSpeed = 20;
constexpr float kTakeOffHeight = 75;
// A landing is a stop: slower than this with weight on the main wheels.
constexpr float kStoppedSpeed = 4;
constexpr float kWheelsLoaded = 10;
// Above it an event frame forgets rough ground; at or below it no fuel
// message can come.
constexpr float kClearOfGround = 100;

// Three quarters of a turn each way count as a loop; a full turn is taken off.
constexpr float kLoopTurn = 300;
constexpr float kFullTurn = 360;

constexpr int kStallCoolDown = 1200;
constexpr float kHighStall = 1000;
constexpr float kLowStall = 10;

constexpr int kSpeedCoolDown = 800;
constexpr float kStressWatch = 300;
// About 350, 300 and 200 knots.
constexpr float kFlutterSpeed = 590;
constexpr float kHighStress = 507;
constexpr float kLowStress = 338;
constexpr int kFlapsStressed = 10;

constexpr int kSavingCoolDown = 5000;
constexpr int kGuzzlingCoolDown = 3000;
constexpr float kFuelHeight = 25;

// A runway over land or on the atoll; the carrier deck in the mid-sea zone of
// the military sorties and the missions.
void TakeOffOrLanding(const char* rough, const char* runway, const char* carrier) {
    if (DIRT == 1) {
        ScoreMSG = rough;
    } else if (OCEAN == 0 || OPTS == 1) {
        ScoreMSG = runway;
    } else {
        ScoreMSG = carrier;
    }
    DIRT = 0;
}

void TakeOffAndLanding() {
    const float takeOffHeight = kTakeOffHeight + kTakeOffHeight * OCEAN;
    if (STOPT == 1 && std::abs(XAd[0] - XWd) > kTakeOffSpeed && YHT[0] > takeOffHeight) {
        TakeOffOrLanding("ROUGH TAKEOFF +20", "RUNWAY TAKEOFF +30", "CARRIER TAKEOFF +40");
        STOPT = 0;
    }
    if (STOPT == 0 && std::abs(XXd[0]) < kStoppedSpeed && FM > kWheelsLoaded) {
        TakeOffOrLanding("ROUGH LANDING +30", "RUNWAY LANDING +40", "CARRIER LANDING +60");
        STOPT = 1;
    }
    // Past the height too slowly to count: flying, so a landing can follow.
    if (STOPT == 1 && YHT[0] > takeOffHeight) STOPT = 0;

    if (YHT[0] > kClearOfGround) {
        DIRT = 0;
    } else {
        CntFU = Count;
    }
}

void Loops() {
    if (RRA < -kLoopTurn) {
        ScoreMSG = "FORWARD LOOP +30";
        RRA += kFullTurn;
    } else if (RRA > kLoopTurn) {
        ScoreMSG = "REVERSE LOOP +40";
        RRA -= kFullTurn;
    }
}

void Stalls() {
    if (STALL[0] != 1 || Count - CntST <= kStallCoolDown) return;
    if (YHT[0] > kHighStall) {
        ScoreMSG = "HIGH STALL -10";
    } else if (YHT[0] > kLowStall) {
        ScoreMSG = "LOW STALL -30";
    }
    CntST = Count;
}

void SpeedStress() {
    if (XAd[0] <= kStressWatch || Count - CntSP <= kSpeedCoolDown) return;
    if (XAd[0] > kFlutterSpeed) {
        ScoreMSG = "FLUTTER SPEED -50";
    } else if (XAd[0] > kHighStress) {
        if (FLAPS > kFlapsStressed) ScoreMSG = "FLAP STRESS -30";
        if (GEARS != 0) ScoreMSG = "GEAR STRESS -20";
    } else if (XAd[0] > kLowStress) {
        if (FLAPS > kFlapsStressed) ScoreMSG = "FLAP STRESS -15";
        if (GEARS != 0) ScoreMSG = "GEAR STRESS -10";
    } else {
        return;
    }
    CntSP = Count;
}

// Saving and guzzling share one stamp; the throttle counts only in the event
// frame itself.
void Fuel() {
    const bool economical = THROT[0] > 3 && THROT[0] < 52 && YHT[0] > kFuelHeight;
    if (economical) {
        if (Count - CntFU > kSavingCoolDown) {
            ScoreMSG = "FUEL SAVING +10";
            CntFU = Count;
        }
    } else if (THROT[0] > 92 && YHT[0] > kFuelHeight && Count - CntFU > kGuzzlingCoolDown) {
        ScoreMSG = "FUEL GUZZLING -10";
        CntFU = Count;
    }
}

}  // namespace

void FlightEvents() {
    TakeOffAndLanding();
    Loops();
    Stalls();
    SpeedStress();
    Fuel();
}
